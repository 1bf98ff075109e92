// A minimal Qt Widgets window that ends at its first paint.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {
class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QTimer::singleShot(0, qApp, &QApplication::quit); }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.resize(400, 300);
    window.show();
    return app.exec();
}
