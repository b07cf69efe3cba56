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
    EXPECT_EQ(rows[0].subtitle(), QStringLiteral("Off. Return turns it on"));
    EXPECT_EQ(rows[0].requirement(), QStringLiteral("Another app already uses that combination"));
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
