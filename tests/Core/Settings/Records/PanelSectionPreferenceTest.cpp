#include "Core/Settings/Records/PanelSectionPreference.h"

#include "SectionListText.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;
using Core::PanelSectionPreference;
using SectionListText::preferences;
using SectionListText::sections;
using SectionListText::text;

struct ReorderCase {
    const char* stored;
    const char* shown;
    const char* expected;
};

// Containers is the section this machine cannot serve in every case.
TEST(PanelSectionPreference, ReorderingPermutesOnlyTheSlotsShownSectionsHold)
{
    const QSet<PanelSection> unavailable{PanelSection::containers};
    const ReorderCase cases[] = {
        {"system+ timer- network+ containers+ battery+", "battery network system",
         "battery+ timer- network+ containers+ system+"},
        // Shown sections the new order lacks follow it in stored order.
        {"system+ network+ battery+ disks+", "disks", "disks+ system+ network+ battery+"},
        // Sections that are not shown in the new order are ignored, and so are repeats.
        {"system+ network+ timer-", "timer network network system", "network+ system+ timer-"},
        {"system+ network+", "", "system+ network+"},
        {"timer- containers+", "containers timer", "timer- containers+"},
    };
    for (const ReorderCase& c : cases) {
        EXPECT_EQ(text(PanelSectionPreference::reordered(preferences(c.stored), sections(c.shown), unavailable)),
                  QString::fromLatin1(c.expected))
            << c.stored << " / " << c.shown;
    }
}

struct MoveCase {
    PanelSection section;
    int step;
    const char* expected;
};

TEST(PanelSectionPreference, MovingSwapsWithTheNeighbourAmongShownSections)
{
    const QString stored = QStringLiteral("system+ timer- network+ containers+ battery+");
    const QSet<PanelSection> unavailable{PanelSection::containers};
    const MoveCase cases[] = {
        {PanelSection::network, -1, "network+ timer- system+ containers+ battery+"},
        {PanelSection::network, +1, "system+ timer- battery+ containers+ network+"},
        {PanelSection::system, -1, "system+ timer- network+ containers+ battery+"},
        {PanelSection::battery, +1, "system+ timer- network+ containers+ battery+"},
        {PanelSection::timer, +1, "system+ timer- network+ containers+ battery+"},
        {PanelSection::containers, -1, "system+ timer- network+ containers+ battery+"},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(text(PanelSectionPreference::moving(c.section, c.step, preferences(stored), unavailable)),
                  QString::fromLatin1(c.expected))
            << Core::nameOf(c.section).toStdString() << ' ' << c.step;
    }
}

TEST(PanelSectionPreference, SettingASwitchKeepsTheOrder)
{
    const auto stored = preferences(QStringLiteral("system+ timer- network+"));
    EXPECT_EQ(text(PanelSectionPreference::setting(PanelSection::network, false, stored)),
              QStringLiteral("system+ timer- network-"));
    EXPECT_EQ(text(PanelSectionPreference::setting(PanelSection::timer, true, stored)),
              QStringLiteral("system+ timer+ network+"));
    EXPECT_EQ(PanelSectionPreference::setting(PanelSection::system, true, stored), stored);
}

TEST(PanelSectionPreference, TheShownSectionsAreTheEnabledOnesThisMachineServes)
{
    const auto stored = PanelSectionPreference::defaults();
    EXPECT_EQ(text(PanelSectionPreference::shownSections(stored, {})),
              QStringLiteral("system network battery clipboard disks volume displays controls"));
    EXPECT_EQ(text(PanelSectionPreference::shownSections(stored, {PanelSection::volume, PanelSection::timer})),
              QStringLiteral("system network battery clipboard disks displays controls"));
}

} // namespace

namespace {

TEST(PanelSectionPreference, AnExistingInstallationKeepsItsFixedPanelWithTheDeveloperSectionSplit)
{
    EXPECT_EQ(SectionListText::text(PanelSectionPreference::existingInstall(true)),
              QStringLiteral("volume+ displays+ system+ network+ devServers+ aiUsage+ containers+ disks+ files+ "
                             "battery+ clipboard+ keyboard+ controls+ timer- ssh-"));
    EXPECT_EQ(SectionListText::text(PanelSectionPreference::existingInstall(false)),
              QStringLiteral("volume+ displays+ system+ network+ devServers+ aiUsage+ containers- disks+ files+ "
                             "battery+ clipboard+ keyboard+ controls+ timer- ssh-"));
}

struct FoldCase {
    bool disks;
    bool network;
    bool recentFiles;
    const char* expected;
};

TEST(PanelSectionPreference, RetiredSwitchesThatAreOffTurnTheirSectionsOff)
{
    const auto stored = SectionListText::preferences(QStringLiteral("network+ timer- disks+ files+ system+"));
    const FoldCase cases[] = {
        {true, true, true, "<nothing>"},
        {true, false, true, "network- timer- disks+ files+ system+"},
        {false, true, false, "network+ timer- disks- files- system+"},
        {false, false, false, "network- timer- disks- files- system+"},
    };
    for (const FoldCase& c : cases) {
        const auto folded = PanelSectionPreference::foldingRetiredSwitches(stored, c.disks, c.network, c.recentFiles);
        EXPECT_EQ(folded ? SectionListText::text(*folded) : QStringLiteral("<nothing>"), QString::fromLatin1(c.expected))
            << c.disks << c.network << c.recentFiles;
    }
}

} // namespace
