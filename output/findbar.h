#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;

// What a find bar searches: a view with a selection.
class FindTarget
{
public:
    virtual ~FindTarget() = default;
    // Selects the next (or previous) match of `needle` after the selection, ignoring case and
    // wrapping around; false when there is none.
    virtual bool find(const QString &needle, bool backward) = 0;
    // Makes the next search start where the current match starts (as typing refines it).
    virtual void findFromSelectionStart() = 0;
    // The widget that takes the focus back when the bar closes.
    virtual QWidget *findWidget() = 0;
    // True while more text may still arrive (a report the tool is still writing).
    virtual bool isGrowing() const { return false; }
};

// The find bar of a result window: searches as the user types, Enter and Shift+Enter for the
// next and previous match, wrapping around; Escape closes it and gives the text the focus.
class FindBar : public QWidget
{
    Q_OBJECT
public:
    FindBar(FindTarget *text, QWidget *parent = nullptr);

    // Shows the bar with the search field focused and its text selected.
    void open();
    void dismiss();
    // Finds the next (or previous) match after the selection, wrapping; false when none.
    bool find(bool backward = false);
    QLineEdit *field() const { return m_field; }
    // "" while the search matches, otherwise the note shown beside the field.
    QString status() const;

signals:
    void visibilityChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchFromStart();

    FindTarget *m_text;
    QLineEdit *m_field;
    QLabel *m_status;
};
