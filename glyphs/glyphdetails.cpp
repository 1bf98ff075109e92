/*
 * Shows one glyph's facts in a panel: its drawing, plain-text fields for ID, name, code points,
 * advance, side bearing and box, a read-only outline and two buttons whose clicks are passed on as
 * signals. showGlyph resets and fills everything except the outline; setOutline, called after it,
 * supplies that text and is what enables Open as Report. A null glyph leaves every field empty and
 * both buttons disabled.
 */
#include "glyphs/glyphdetails.h"

#include "base/texts.h"
#include "glyphs/glyphdrawing.h"
#include "output/reportfont.h"
#include "tools/charmap.h"
#include "tools/unicodedata.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

GlyphDetails::GlyphDetails(QWidget *parent) : QWidget(parent)
{
    m_drawing = new GlyphDrawing(this);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_id = addField(form, Localized::Glyph_ID(), "GlyphId");
    m_name = addField(form, Localized::Glyph_name(), "GlyphName");
    m_codes = addField(form, Localized::Code_points(), "GlyphCodePoints");
    m_advance = addField(form, Localized::Advance_width(), "GlyphAdvance");
    m_lsb = addField(form, Localized::Left_side_bearing(), "GlyphLeftSideBearing");
    m_box = addField(form, Localized::Bounding_box(), "GlyphBoundingBox");
    auto *outlineLabel = new QLabel(Localized::Outline(), this);
    m_outline = new QPlainTextEdit(this);
    m_outline->setObjectName(QStringLiteral("GlyphOutline"));
    m_outline->setReadOnly(true);
    m_outline->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_outline->setFont(reportFont());
    m_outline->setAccessibleName(Localized::Outline());
    outlineLabel->setBuddy(m_outline);
    m_findAll = new QPushButton(Localized::Find_in_All_Reports_button(), this);
    m_findAll->setObjectName(QStringLiteral("GlyphFindAll"));
    m_openReport = new QPushButton(Localized::Open_as_Report(), this);
    m_openReport->setObjectName(QStringLiteral("GlyphOpenReport"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_findAll);
    buttons->addWidget(m_openReport);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The drawing takes three parts of spare height to the outline's two.
    layout->addWidget(m_drawing, 3);
    layout->addLayout(form);
    layout->addWidget(outlineLabel);
    layout->addWidget(m_outline, 2);
    layout->addLayout(buttons);
    connect(m_findAll, &QPushButton::clicked, this, &GlyphDetails::findInAllReportsClicked);
    connect(m_openReport, &QPushButton::clicked, this, &GlyphDetails::openAsReportClicked);
    // Starts in the empty state, so both buttons begin disabled.
    showGlyph(nullptr, {});
}

QLabel *GlyphDetails::addField(QFormLayout *form, const QString &label, const char *objectName)
{
    auto *value = new QLabel(this);
    value->setObjectName(QLatin1String(objectName));
    value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    value->setWordWrap(true);
    // Plain text keeps glyph names and outline-derived values from being read as rich text.
    value->setTextFormat(Qt::PlainText);
    value->setAccessibleName(label);
    auto *name = new QLabel(label + QLatin1Char(':'), this);
    // The buddy links the caption to the value for keyboard and accessibility navigation.
    name->setBuddy(value);
    form->addRow(name, value);
    return value;
}

void GlyphDetails::setFace(const QRawFont &face)
{
    m_drawing->setFace(face);
}

QString GlyphDetails::codePointLines(const QVector<char32_t> &codePoints)
{
    QStringList lines;
    for (char32_t c : codePoints) {
        const QString name = UnicodeData::characterName(c);
        // Code points without a known Unicode name show just their text, with no trailing space.
        lines.append(codePointText(c) + (name.isEmpty() ? QString() : QLatin1Char(' ') + name));
    }
    // A glyph with no code points gets the single localized line instead of an empty field.
    return lines.isEmpty() ? Localized::No_code_point() : lines.join(QLatin1Char('\n'));
}

void GlyphDetails::showGlyph(const GlyphMetrics *glyph, const QVector<char32_t> &codePoints)
{
    m_drawing->setGlyph(glyph);
    m_outline->clear();
    m_findAll->setEnabled(glyph);
    // Open as Report waits for setOutline to give a non-empty outline, so showGlyph must come
    // first or it disables the button again.
    m_openReport->setEnabled(false);
    for (QLabel *label : {m_id, m_name, m_codes, m_advance, m_lsb, m_box})
        label->clear();
    if (!glyph)
        return;
    m_id->setText(QString::number(glyph->id));
    // A glyph with a font dictionary number of 0 or more gets it appended, e.g. a name "a" with fd
    // 2 reads "a (" plus the localized dictionary text for 2 plus ")".
    m_name->setText(glyph->fd >= 0 ? glyph->displayName() + QStringLiteral(" (")
                                         + Localized::Font_dictionary().arg(glyph->fd) + QLatin1Char(')')
                                   : glyph->displayName());
    m_codes->setText(codePointLines(codePoints));
    m_advance->setText(QString::number(glyph->advance));
    m_lsb->setText(QString::number(glyph->leftSideBearing()));
    // As tx prints it: left, bottom, right, top.
    m_box->setText(QStringLiteral("%1, %2, %3, %4").arg(glyph->left).arg(glyph->bottom).arg(glyph->right).arg(glyph->top));
}

void GlyphDetails::setOutline(const QString &text)
{
    m_outline->setPlainText(text);
    // Empty outline text leaves Open as Report disabled.
    m_openReport->setEnabled(!text.isEmpty());
}

QString GlyphDetails::outline() const
{
    return m_outline->toPlainText();
}

QString GlyphDetails::field(const QString &objectName) const
{
    // Any QLabel descendant with that object name is read; an unknown name gives an empty string.
    const auto *label = findChild<QLabel *>(objectName);
    return label ? label->text() : QString();
}
