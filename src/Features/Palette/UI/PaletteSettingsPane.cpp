#include "Features/Palette/UI/PaletteSettingsPane.h"

#include "Features/Palette/UI/TerminalSettingsSection.h"
#include "Features/Palette/UI/WebSearchSettingsSection.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::Palette {

PaletteSettingsPane::PaletteSettingsPane(Core::Defaults& defaults, QWidget* parent)
    : QWidget(parent)
{
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    m_layout = new QVBoxLayout(content);
    m_layout->setContentsMargins(20, 20, 20, 20);
    m_layout->setSpacing(16);
    m_layout->addStretch();
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    addSection(new TerminalSettingsSection(defaults));
    addSection(new WebSearchSettingsSection(defaults));
}

void PaletteSettingsPane::addSection(QWidget* section)
{
    insertSection(m_sections.size(), section);
}

void PaletteSettingsPane::insertSection(qsizetype index, QWidget* section)
{
    index = std::clamp<qsizetype>(index, 0, m_sections.size());
    // The layout holds the sections in order, then the closing stretch.
    m_layout->insertWidget(int(index), section);
    m_sections.insert(index, section);
}

} // namespace Features::Palette
