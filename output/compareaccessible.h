#pragma once
#include "output/textaccessible.h"

#include <QAccessibleObject>
#include <QObject>

class CompareView;

// One side of a comparison as a screen reader sees it: a read-only text of its own (the side's
// lines), with the view's selection and caret when they are on this side.
class CompareSide : public QObject, public TextSource
{
    Q_OBJECT
public:
    CompareSide(CompareView *view, int side);
    CompareView *view() const { return m_view; }
    int side() const { return m_side; }

    const QString &sourceText() const override;
    qsizetype sourceCaret() const override;
    qsizetype sourceAnchor() const override;
    void sourceSelect(qsizetype anchor, qsizetype position) override;
    QRect sourceCharacterRect(qsizetype offset) const override;
    qsizetype sourceOffsetAt(const QPoint &global) const override;
    bool sourceReplace(qsizetype, qsizetype, const QString &) override { return false; }

private:
    CompareView *m_view;
    int m_side;
};

// The accessible object of a side.
class CompareSideAccessible : public QAccessibleObject, public AccessibleText
{
public:
    explicit CompareSideAccessible(CompareSide *side);
    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::EditableText; }
    QAccessible::State state() const override;

private:
    CompareSide *m_sideObject;
};

// The view's own accessible object: its two sides are its children.
class CompareViewAccessible : public QAccessibleWidget
{
public:
    explicit CompareViewAccessible(CompareView *view);
    QAccessibleInterface *child(int index) const override;
    int childCount() const override { return 2; }
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *focusChild() const override;

private:
    CompareView *view() const;
};
