// The result window's frame: its size limits, its buttons and where it opens.
#include "app/app.h"
#include "output/windowres.h"
#include "support/appfixture.h"

#include <QScreen>
#include <QtTest>

class Test_windowres_frame : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void settings();
    void opensCentred();

private:
    AppFixture m_app;
};

void Test_windowres_frame::init()
{
    QVERIFY(m_app.start());
}

void Test_windowres_frame::cleanup()
{
    QVERIFY(m_app.stop());
}

void Test_windowres_frame::settings()
{
    WindowRes *window = m_app->MakeResWindow(QStringLiteral("text"), QStringLiteral("[head] A"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("[head] A"));
    QCOMPARE(window->centralWidget()->size(), QSize(500, 400));
    QCOMPARE(window->minimumSize(), QSize(64, 64));
    QCOMPARE(window->maximumSize(), QSize(32000, 32000));
    const Qt::WindowFlags flags = window->windowFlags();
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint}) {
        QVERIFY2(!(flags & Qt::CustomizeWindowHint) || (flags & button), qPrintable(QString::number(button, 16)));
    }
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    // Two reports: two windows.
    WindowRes *second = m_app->MakeResWindow(QStringLiteral("text"), QStringLiteral("[head] A"));
    QVERIFY(second != window);
    QVERIFY(window->isVisible());
}

void Test_windowres_frame::opensCentred()
{
    WindowRes *window = m_app->MakeResWindow(QStringLiteral("text"), QStringLiteral("[post] B"));
    const QRect area = window->screen()->availableGeometry();
    // Placed before the window system tells the frame's size: centred up to that frame.
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    const int slack = qMax(outer.width() - inner.width(), outer.height() - inner.height()) + 1;
    QVERIFY(qAbs(window->frameGeometry().center().x() - area.center().x()) <= slack);
    QVERIFY(qAbs(window->frameGeometry().center().y() - area.center().y()) <= slack);
    // Not just anywhere near: the window's middle is not the area's corner.
    QVERIFY(!window->frameGeometry().contains(area.topLeft()));
}

QTEST_MAIN(Test_windowres_frame)
#include "tst_windowres_frame.moc"
