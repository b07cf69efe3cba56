#include "Features/MenuBar/UI/StatusItemClickSection.h"

#include "Core/Settings/Defaults.h"

#include <QComboBox>

namespace Features::MenuBar {

StatusItemClickSection::StatusItemClickSection(Core::Defaults& defaults, QWidget* parent)
    : UI::SettingsGroup(QStringLiteral("Click"), parent)
{
    m_picker = new QComboBox(this);
    m_picker->addItem(QStringLiteral("The panel"), QStringLiteral("panel"));
    m_picker->addItem(QStringLiteral("The menu"), QStringLiteral("menu"));
    // Anything but "menu", or nothing, is the panel.
    m_picker->setCurrentIndex(defaults.statusItemClickAction() == QStringLiteral("menu") ? 1 : 0);
    addRow(QStringLiteral("Clicking the icon opens"), m_picker);
    setFooter(QStringLiteral("Whichever you do not choose is on the right click. Quit lives in the menu either way, so "
                             "quitting never depends on the panel working."));
    connect(m_picker, &QComboBox::currentIndexChanged, this, [this, &defaults](int index) {
        defaults.setStatusItemClickAction(m_picker->itemData(index).toString());
    });
}

} // namespace Features::MenuBar
