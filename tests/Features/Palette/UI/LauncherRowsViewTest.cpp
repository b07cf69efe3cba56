#include "Features/Palette/UI/CommandPaletteView.h"

#include "Features/Palette/Rows/Apps/AppRows.h"
#include "Features/Palette/Rows/Apps/QuitRows.h"
#include "Features/Palette/Rows/Commands/SettingsPaneRows.h"
#include "Support/PaletteShot.h"

#include <gtest/gtest.h>

namespace {

// The launcher's app, quit and settings rows as the palette lists them for
// a typed name.
class LauncherRowsView : public testing::Test, protected PaletteShot {
protected:
    void saveScreenshot(const char* name) { EXPECT_FALSE(shoot(QString::fromUtf8(name)).isNull()); }
};

} // namespace

TEST_F(LauncherRowsView, RendersOffscreenForScreenshots)
{
    const QList<Core::LaunchableApp> apps{
        {QStringLiteral("Text Editor"), QStringLiteral("org.gnome.TextEditor"),
         QUrl::fromLocalFile(QStringLiteral("/usr/share/applications/org.gnome.TextEditor.desktop"))},
        {QStringLiteral("Terminal"), QStringLiteral("org.gnome.Terminal"),
         QUrl::fromLocalFile(QStringLiteral("/usr/share/applications/org.gnome.Terminal.desktop"))},
        {QStringLiteral("Files"), QStringLiteral("org.gnome.Nautilus"),
         QUrl::fromLocalFile(QStringLiteral("/usr/share/applications/org.gnome.Nautilus.desktop"))}};
    Features::Palette::QuitRows::Inputs inputs{
        .running = {{QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Files"), 20, std::nullopt, {21}, true},
                    {QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), 30, std::nullopt, {31}, true},
                    {QStringLiteral("firefox"), QStringLiteral("Firefox"), 40, std::nullopt, {41}, true}},
        .frontID = QStringLiteral("firefox"),
        .frontName = QStringLiteral("Firefox"),
        .ownID = QStringLiteral("tessary"),
        .fileManagerID = QStringLiteral("org.gnome.Nautilus"),
    };
    QList<Shell::Action> rows = Features::Palette::QuitRows::build(inputs, [](const QList<quint64>&) {});
    rows += Features::Palette::AppRows::build(apps, {QStringLiteral("org.gnome.TextEditor"), QStringLiteral("org.gnome.Nautilus")}, {});
    rows += Features::Palette::SettingsPaneRows::build(
        {{Shell::SettingsPane::commandPalette, QStringLiteral("Command Palette")},
         {Shell::SettingsPane::network, QStringLiteral("Network"), QStringLiteral("System"),
          QStringLiteral("gauge.with.dots.needle.33percent")}},
        [](const QString&) {});
    model.reload(rows);

    model.setQuery(QStringLiteral("text"));
    EXPECT_FALSE(model.results().isEmpty());
    saveScreenshot("apps");
    model.setQuery(QStringLiteral("quit"));
    EXPECT_FALSE(model.results().isEmpty());
    saveScreenshot("quit");
    model.setQuery(QStringLiteral("system"));
    EXPECT_FALSE(model.results().isEmpty());
    saveScreenshot("settings-panes");
}
