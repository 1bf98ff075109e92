// A minimal Qt Widgets window that ends at its first paint: empty, or with one line of text
// (`--text`), which makes Qt read the font configuration as any window with words must.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cstring>

namespace {
class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QApplication::quit(); } // as fontlens_startup ends
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window;
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
        (new QVBoxLayout(&window))->addWidget(new QLabel(QStringLiteral("Hello, world"), &window));
    window.resize(400, 300);
    window.show();
    return app.exec();
}
