#include "App/Composition.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPane.h"
#include "Support/ShownPicture.h"
#include "Support/ShownSettingsPane.h"
#include "Support/TemporaryHome.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList sectionHeaders(const QWidget& pane)
{
    QStringList headers;
    for (const QGroupBox* box : pane.findChildren<QGroupBox*>())
        if (!box->title().isEmpty())
            headers.append(box->title());
    return headers;
}

// Whether `wanted` appear in `headers` in that order, others between.
bool inOrder(const QStringList& headers, const QStringList& wanted)
{
    qsizetype at = 0;
    for (const QString& header : headers)
        if (at < wanted.size() && header == wanted.at(at))
            ++at;
    return at == wanted.size();
}

} // namespace

// Each pane shows its sections, from the features that own them, in the
// order the person reads them (the ten panes of the computer's features,
// then the palette, shelf, snippets, screenshots, alerts and disks panes);
// pictures of each go to TESSARY_SCREENSHOTS.
TEST(SettingsPanesComposition, EachPaneShowsItsFeaturesSectionsInOrder)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const Shell::Contributions& contributions = composition.contributions();
    using Pane = Shell::SettingsPane;
    const std::pair<Pane, QStringList> expected[] = {
        {Pane::menuBar, {"Hidden icons", "Input source", "Click"}},
        {Pane::clipboard, {"Clipboard history", "Auto clear", "History", "Never record"}},
        {Pane::keyboard, {"Keyboard Cleaning", "Key debounce", "Super key"}},
        {Pane::displays, {"Brightness", "Turning a display off"}},
        {Pane::keepAwake, {"Keep awake", "On a condition"}},
        {Pane::windows, {"Windows", "Snapping", "Displays", "Layouts"}},
        {Pane::appsAndDock, {"App switcher", "Task bar previews", "Task bar clicks", "Quit on close"}},
        {Pane::sound, {"Shortcuts", "Headphones", "Device priority", "Volume mixer"}},
        {Pane::network, {"Sensors", "How often"}},
        {Pane::presentation, {"Presentation mode"}},
        {Pane::commandPalette, {"Shortcuts", "Terminal", "Web searches", "Action shortcuts"}},
        {Pane::shelf, {"Shelf", "Scratchpad"}},
        {Pane::snippets, {"Snippets"}},
        {Pane::screenshots, {"Screenshots", "Shortcuts"}},
        {Pane::alerts, {"Battery", "Storage", "Memory pressure", "CPU", "Temperature", "Bluetooth accessories",
                        "Recent notifications"}},
        {Pane::disks, {"Disk images", "Leftovers", "Recent files", "Disks"}},
    };
    for (const auto& [pane, headers] : expected) {
        const std::unique_ptr<QWidget> shown = Tests::shownSettingsPane(contributions, pane);
        const QStringList found = sectionHeaders(*shown);
        EXPECT_TRUE(inOrder(found, headers)) << int(pane) << ": " << found.join(QStringLiteral(", ")).toStdString();
        shownPicture(*shown, {640, 0}, QStringLiteral("settings-pane-%1.png").arg(int(pane)));
    }
}
