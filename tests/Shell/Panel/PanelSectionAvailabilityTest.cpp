#include "Shell/Panel/PanelSectionAvailability.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/Records/SectionListText.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;
using SectionListText::text;

TEST(PanelSectionAvailability, ShowsTheEnabledSectionsInStoredOrderLessThoseTheirFeatureCannotServe)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Shell::Contributions contributions;
    bool dockerPresent = false;
    contributions.add(Shell::Contributions::PanelSection{.section = PanelSection::containers, .isAvailable = [&] { return dockerPresent; }});
    contributions.add(Shell::Contributions::PanelSection{PanelSection::system});
    const Shell::PanelSectionAvailability availability{defaults, contributions};

    EXPECT_EQ(text(availability.available()),
              QStringLiteral("system network battery clipboard disks volume displays controls"));

    defaults.setPanelSections(SectionListText::preferences(QStringLiteral("containers+ ssh+ system- timer+")));
    EXPECT_EQ(availability.unavailable(), QSet<PanelSection>{PanelSection::containers});
    EXPECT_EQ(text(availability.available().mid(0, 3)), QStringLiteral("ssh timer volume"));
    // The stored choice keeps Containers on; it comes back with Docker.
    dockerPresent = true;
    EXPECT_EQ(text(availability.available().mid(0, 3)), QStringLiteral("containers ssh timer"));
    EXPECT_TRUE(availability.canServe(PanelSection::aiUsage)) << "a section no feature brought yet still shows";
}

} // namespace
