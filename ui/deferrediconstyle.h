#pragma once
#include <QProxyStyle>

// The desktop's style, but for the icons of a menu bar's or tool bar's overflow button: those
// the style reads from image files, and reading the first image makes Qt load its image and
// icon plugins. A menu bar makes its overflow button at once and shows it only when its menus
// do not fit, so here the button's icon is read when it is first drawn, not when the first
// window is made.
class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Wraps `base` (taken over), or the application's default style when null.
    explicit DeferredIconStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // Wraps the application's current style, keeping its kind (the desktop's choice, or the
    // one given on the command line).
    static void install();
};
