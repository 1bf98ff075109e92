#pragma once
#include <QColor>
#include <QListWidget>
#include <QPalette>

// A list with striped rows and a hairline under each row, in light and dark appearance.
class myListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit myListBox(QWidget *parent = nullptr);

    // Natural, locale-aware order, as file managers sort names: "file2" before "file10".
    static int FinderCompare(const QString &a, const QString &b);

    // The colours of the stripes and the lines; dark appearance is read from the palette.
    static bool isDark(const QPalette &palette);
    static QColor rowColour(int row, bool dark);
    static QColor lineColour(bool dark);
};
