#include "Features/Palette/UI/PaletteFooter.h"

#include "UI/Kit/TextStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Palette {

PaletteFooter::PaletteFooter(const QList<PaletteHint>& hints, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color: palette(mid);"));
    column->addWidget(divider);
    auto* row = new QWidget(this);
    m_row = new QHBoxLayout(row);
    m_row->setContentsMargins(16, 7, 16, 7);
    m_row->setSpacing(14);
    column->addWidget(row);
    setHints(hints);
}

void PaletteFooter::setHints(const QList<PaletteHint>& hints)
{
    if (hints == m_hints && m_row->count() > 0)
        return;
    m_hints = hints;
    while (QLayoutItem* item = m_row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_row->addStretch(1);
    for (const PaletteHint& hint : hints) {
        auto* pair = new QWidget(this);
        auto* texts = new QHBoxLayout(pair);
        texts->setContentsMargins(0, 0, 0, 0);
        texts->setSpacing(5);
        texts->addWidget(UI::TextStyle::label(hint.key, 11, pair, UI::TextStyle::Tone::secondary, QFont::Medium));
        texts->addWidget(UI::TextStyle::label(hint.label, 11, pair, UI::TextStyle::Tone::secondary));
        m_row->addWidget(pair);
    }
}

} // namespace Features::Palette
