#pragma once
#include "app/commands.h"

#include <QPlainTextEdit>

class FindBar;

// The result window's text: plain, editable, wrapped, in the user's fixed-pitch font at
// 12 points, with no substitutions, and the Tab key moving focus instead of typing a tab.
class myTextArea : public QPlainTextEdit, public Responder
{
    Q_OBJECT
public:
    explicit myTextArea(QWidget *parent = nullptr);

    void setFindBar(FindBar *bar) { m_findBar = bar; }

    bool respondsTo(const QString &action) const override;
    bool validate(const QString &action, int tag) const override;
    void perform(const QString &action, int tag) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    FindBar *m_findBar = nullptr;
};
