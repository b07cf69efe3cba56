#include "Features/Palette/UI/PaletteSettingsPane.h"

#include "Features/Palette/UI/TerminalSettingsSection.h"
#include "Features/Palette/UI/WebSearchSettingsSection.h"

#include <QVBoxLayout>

#include <algorithm>

namespace Features::Palette {

PaletteSettingsPane::PaletteSettingsPane(Core::Defaults& defaults, QWidget* leading, Shell::Terminal* terminal,
                                         QWidget* parent)
    : QWidget(parent)
{
    // The window scrolls it, with the sections other features add below.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(16);

    if (leading)
        addSection(leading);
    if (terminal)
        addSection(new TerminalSettingsSection(*terminal));
    addSection(new WebSearchSettingsSection(defaults));
}

void PaletteSettingsPane::addSection(QWidget* section)
{
    insertSection(m_sections.size(), section);
}

void PaletteSettingsPane::insertSection(qsizetype index, QWidget* section)
{
    index = std::clamp<qsizetype>(index, 0, m_sections.size());
    m_layout->insertWidget(int(index), section);
    m_sections.insert(index, section);
}

} // namespace Features::Palette
