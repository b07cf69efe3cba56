#include "Support/ShownSettingsPane.h"

#include "Shell/Contributions.h"

#include <QVBoxLayout>

namespace Tests {

std::unique_ptr<QWidget> shownSettingsPane(const Shell::Contributions& contributions, Shell::SettingsPane pane)
{
    auto host = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(host.get());
    for (const Shell::Contributions::SettingsPane& each : contributions.settingsPanes())
        if (each.pane == pane && each.make)
            column->addWidget(each.make());
    for (const Shell::Contributions::SettingsSection& section : contributions.settingsSections(pane))
        column->addWidget(section.make());
    return host;
}

} // namespace Tests
