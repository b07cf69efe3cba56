#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Shell/MainWindow/MainDestination.h"
#include "Shell/Panel/PanelTileState.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Shell {

class Contributions;

// What the drop-down panel's sections are called, what each is for, its
// symbol, the words that find it, the main-window page that shows the same
// subject at full size and its tile without a service, as the feature that
// brings each section describes it (Contributions::PanelSection). A section
// no feature brought is called by its stored name and says nothing more.
class PanelSectionDescriptions {
public:
    explicit PanelSectionDescriptions(const Contributions& contributions);

    QString title(Core::PanelSection section) const;
    // Worded for this desktop.
    QString summary(Core::PanelSection section) const;
    QString symbol(Core::PanelSection section) const;
    QStringList keywords(Core::PanelSection section) const;
    std::optional<MainDestination> page(Core::PanelSection section) const;
    PanelTileState tileWithoutService(Core::PanelSection section) const;

private:
    const Contributions& m_contributions;
};

} // namespace Shell
