#include "Features/Palette/Rows/Commands/ControlsPaletteSource.h"

#include <QHash>

#include <gtest/gtest.h>

#include <memory>

using Features::Palette::ControlsPaletteSource;

namespace {

Shell::Control paletteSwitch(const std::shared_ptr<QHash<QString, bool>>& held, const QString& id, bool inPalette = true,
                             std::optional<QString> requirement = std::nullopt)
{
    Shell::Control control;
    control.id = id;
    control.title = id.toUpper();
    control.symbol = QStringLiteral("switch.2");
    control.inPalette = inPalette;
    control.requirement = std::move(requirement);
    control.isOn = [held, id] { return held->value(id); };
    control.setOn = [held, id](bool on) { held->insert(id, on); };
    return control;
}

} // namespace

// One search-only row per switch the palette offers, saying what Return
// does; the login switch and switches kept off the palette have none.
TEST(ControlsPaletteSource, ARowForEachOfferedSwitchSayingWhatReturnDoes)
{
    const auto held = std::make_shared<QHash<QString, bool>>();
    held->insert(QStringLiteral("sensors"), true);
    ControlsPaletteSource source([held] {
        Shell::Control login = paletteSwitch(held, QStringLiteral("launchAtLogin"));
        login.controlsViewOnly = true;
        return QList<Shell::ControlGroup>{
            {QStringLiteral("mouse"), QStringLiteral("Mouse and trackpad"),
             {paletteSwitch(held, QStringLiteral("mouse.all"), false)}},
            {QStringLiteral("system"), QStringLiteral("System"),
             {paletteSwitch(held, QStringLiteral("commandPalette"), true, QStringLiteral("Another app already uses that combination")),
              login, paletteSwitch(held, QStringLiteral("sensors"))}},
        };
    });
    const QList<Shell::Action> rows = source.rows({});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id(), QStringLiteral("control.commandPalette"));
    // Off with a requirement and no pane to meet it: Return does nothing, and says nothing else.
    EXPECT_EQ(rows[0].subtitle(), QStringLiteral("Off"));
    EXPECT_EQ(rows[0].requirement(), QStringLiteral("Another app already uses that combination"));
    EXPECT_TRUE(rows[0].cannotRun());
    EXPECT_EQ(rows[1].id(), QStringLiteral("control.sensors"));
    EXPECT_EQ(rows[1].subtitle(), QStringLiteral("On. Return turns it off"));
    EXPECT_EQ(rows[1].group(), QStringLiteral("Controls"));
    EXPECT_TRUE(rows[1].isSearchOnly());
    EXPECT_EQ(rows[1].keywords(), (QStringList{"System", "toggle", "switch", "enable", "disable", "turn on", "turn off"}));
}

// The row reads the switch again when run: one switched off since the
// palette opened is switched on, not left off by a stale read.
TEST(ControlsPaletteSource, RunningFlipsTheSwitchAsItIsNow)
{
    const auto held = std::make_shared<QHash<QString, bool>>();
    held->insert(QStringLiteral("sensors"), true);
    const Shell::Action row = ControlsPaletteSource::row({QStringLiteral("system"), QStringLiteral("System")},
                                                         paletteSwitch(held, QStringLiteral("sensors")));
    held->insert(QStringLiteral("sensors"), false);
    row.run()();
    EXPECT_TRUE(held->value(QStringLiteral("sensors")));
    row.run()();
    EXPECT_FALSE(held->value(QStringLiteral("sensors")));
}

// A switch that needs a shortcut says where Return leads, and leads there:
// the pane with the shortcut's field. One that is on can still be switched off.
TEST(ControlsPaletteSource, ASwitchThatNeedsAShortcutOpensItsPaneOnReturn)
{
    const auto held = std::make_shared<QHash<QString, bool>>();
    Shell::Control switcher = paletteSwitch(held, QStringLiteral("switcher"), true, QStringLiteral("Needs a shortcut"));
    switcher.fixPane = Shell::SettingsPane::appsAndDock;
    QList<Shell::SettingsPane> opened;
    const ControlsPaletteSource::Panes panes{
        .title = [](Shell::SettingsPane) { return QStringLiteral("Apps and Task Bar"); },
        .open = [&opened](Shell::SettingsPane pane) { opened.append(pane); },
    };
    const Shell::Action row = ControlsPaletteSource::row({QStringLiteral("input"), QStringLiteral("App switcher")}, switcher, panes);
    EXPECT_EQ(row.subtitle(), QStringLiteral("Off. Return opens Apps and Task Bar settings"));
    EXPECT_EQ(row.requirement(), QStringLiteral("Needs a shortcut"));
    EXPECT_FALSE(row.cannotRun());
    ASSERT_TRUE(row.meetRequirement());
    row.meetRequirement()();
    EXPECT_EQ(opened, QList<Shell::SettingsPane>{Shell::SettingsPane::appsAndDock});

    held->insert(QStringLiteral("switcher"), true);
    const Shell::Action on = ControlsPaletteSource::row({QStringLiteral("input"), QStringLiteral("App switcher")}, switcher, panes);
    EXPECT_EQ(on.subtitle(), QStringLiteral("On. Return turns it off"));
    EXPECT_FALSE(on.meetRequirement());
}

