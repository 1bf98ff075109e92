/*
 * Hands out the tool bar extension icons through an engine that asks the base style for the real
 * icon only when it is first painted or measured. Every other standard icon goes straight to the
 * proxied style.
 */
#include "ui/deferrediconstyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>

namespace {
// Asks the style for the real icon the first time the icon is drawn or measured.
class DeferredIconEngine : public QIconEngine
{
public:
    // The QPointer member needs a non-const style, hence the cast; it turns null if the style is
    // deleted.
    DeferredIconEngine(const QStyle *style, QStyle::StandardPixmap which)
        : m_style(const_cast<QStyle *>(style)), m_which(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return real().actualSize(size, mode, state);
    }
    QIconEngine *clone() const override { return new DeferredIconEngine(m_style, m_which); }
    // Reports a present icon before the real one is loaded, so Qt does not drop it as empty.
    bool isNull() override { return false; }

private:
    QIcon &real()
    {
        // Asked again on each use while the style gives a null icon; once the QPointer has gone
        // null, the icon stays empty.
        if (m_real.isNull() && m_style)
            m_real = m_style->standardIcon(m_which);
        return m_real;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QIcon m_real;
};
} // namespace

DeferredIconStyle::DeferredIconStyle(QStyle *base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}

void DeferredIconStyle::install()
{
    // A fresh style of the same kind, because the proxy owns its base and setStyle disposes of the
    // current style.
    QStyle *base = QStyleFactory::create(QApplication::style()->name());
    QApplication::setStyle(new DeferredIconStyle(base));
}
