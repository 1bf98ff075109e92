// The icons the first window can do without until it has painted: the program's own, and a
// menu bar's overflow button's.
#include "ui/deferrediconstyle.h"
#include "ui/icon.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>
#include <QtTest>

class Test_startupicons : public QObject
{
    Q_OBJECT
private slots:
    void overflowIconIsDrawnLater();
    void programIconAfterFirstPaint();
};

void Test_startupicons::overflowIconIsDrawnLater()
{
    DeferredIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    for (QStyle::StandardPixmap which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon icon = style.standardIcon(which);
        QVERIFY(!icon.isNull());
        // When drawn, it is the style's own picture.
        const QImage drawn = icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage own = fusion->standardIcon(which).pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!drawn.isNull());
        QCOMPARE(drawn, own);
    }
    // Every other icon is the style's as it is.
    QCOMPARE(style.standardIcon(QStyle::SP_DialogOkButton).pixmap(QSize(16, 16)).toImage(),
             fusion->standardIcon(QStyle::SP_DialogOkButton).pixmap(QSize(16, 16)).toImage());
    delete fusion;
}

void Test_startupicons::programIconAfterFirstPaint()
{
    Icon::setProgramIconAfterFirstPaint();
    QWidget window;
    QVERIFY(QApplication::windowIcon().isNull()); // nothing has painted yet
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(QApplication::windowIcon().availableSizes(), (QList<QSize>{QSize(64, 64), QSize(128, 128)}));
}

QTEST_MAIN(Test_startupicons)
#include "tst_startupicons.moc"
