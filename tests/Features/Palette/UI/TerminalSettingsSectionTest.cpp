#include "Features/Palette/UI/TerminalSettingsSection.h"

#include "Features/Palette/Rows/StandInTerminal.h"

#include <QComboBox>

#include <gtest/gtest.h>

using Features::Palette::StandInTerminal;
using Features::Palette::TerminalSettingsSection;

TEST(TerminalSettingsSection, OffersTheTerminalsAsNamedWhenShownAndChoosesOnlyAnotherOne)
{
    StandInTerminal terminal;
    terminal.current = 1;
    TerminalSettingsSection section(terminal);
    EXPECT_EQ(section.picker()->count(), 2);
    EXPECT_EQ(section.picker()->currentText(), QStringLiteral("Default terminal"));

    terminal.offered[0] = QStringLiteral("Terminal (not installed)");
    section.show();
    EXPECT_EQ(section.picker()->itemText(0), QStringLiteral("Terminal (not installed)")) << "named again when shown";

    terminal.current = -1;
    emit section.picker()->activated(1);
    EXPECT_EQ(terminal.current, -1) << "the choice already made is not written again";
    section.picker()->setCurrentIndex(0);
    emit section.picker()->activated(0);
    EXPECT_EQ(terminal.current, 0);
}
