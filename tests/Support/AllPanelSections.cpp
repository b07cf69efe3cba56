#include "Support/AllPanelSections.h"

#include "App/Composition.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/TemporaryHome.h"

#include <algorithm>

namespace Tests {

namespace {

// The descriptions the features bring, read once from the application
// composed on fakes, so they are the features' own.
QList<Shell::Contributions::PanelSection> composedPanelSections()
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    QList<Shell::Contributions::PanelSection> described;
    for (const Shell::Contributions::PanelSection& entry : composition.contributions().panelSections())
        described.append({.section = entry.section, .title = entry.title, .symbol = entry.symbol,
                          .summary = entry.summary, .keywords = entry.keywords, .page = entry.page,
                          .missingTile = entry.missingTile});
    const QList<Core::PanelSection> order = Core::allCases<Core::PanelSection>();
    std::stable_sort(described.begin(), described.end(), [&](const auto& a, const auto& b) {
        return order.indexOf(a.section) < order.indexOf(b.section);
    });
    return described;
}

} // namespace

QList<Shell::Contributions::PanelSection> allPanelSections()
{
    static const QList<Shell::Contributions::PanelSection> described = composedPanelSections();
    return described;
}

Shell::Contributions::PanelSection describedPanelSection(Core::PanelSection section)
{
    for (const Shell::Contributions::PanelSection& described : allPanelSections()) {
        if (described.section == section)
            return described;
    }
    return {section};
}

Shell::Contributions describedPanelSections()
{
    Shell::Contributions contributions;
    for (Shell::Contributions::PanelSection section : allPanelSections())
        contributions.add(std::move(section));
    return contributions;
}

} // namespace Tests
