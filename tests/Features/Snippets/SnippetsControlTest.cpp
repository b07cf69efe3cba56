#include "Features/Snippets/SnippetsControl.h"

#include "Core/Settings/SettingsRules.h"
#include "FakeSnippetExpansion.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetStore.h"
#include "Features/Snippets/SnippetsSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ControlRows.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Snippets::SnippetsControl;
using Features::Snippets::SnippetsSettings;

// The expander types for the person: missing Accessibility shows whether
// the switch is on or off; the switch starts and stops the service.
TEST(SnippetsControl, NeedsAccessibilityOnOrOffAndStartsTheService)
{
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules(settings);
    bool trusted = false;
    Features::Snippets::SnippetStore(folder.path())
        .save({Features::Snippets::Snippet{QUuid::createUuid(), QStringLiteral(";sig"), QStringLiteral("Kind regards"), true}});
    Features::Snippets::SnippetService service(std::make_unique<Features::Snippets::SnippetStore>(folder.path()),
                                               rules, std::make_unique<FakeSnippetExpansion>(),
                                               [&trusted] { return trusted; });

    EXPECT_EQ(rowOf(SnippetsControl::make(rules, service, false)),
              (ControlRow{"snippets", "Text snippets",
                          "Type a trigger anywhere and it becomes its text. Everything stays on this computer.",
                          "text.append"}));
    for (bool on : {false, true}) {
        rules.write(SnippetsSettings::enabled, on);
        EXPECT_EQ(SnippetsControl::make(rules, service, false).requirement,
                  QStringLiteral("Needs an X11 session"))
            << on;
    }
    trusted = true;
    const Shell::Control control = SnippetsControl::make(rules, service, true);
    EXPECT_EQ(control.requirement, std::nullopt);
    control.setOn(false);
    EXPECT_FALSE(rules.read(SnippetsSettings::enabled));
    EXPECT_FALSE(service.isRunning());
    control.setOn(true);
    EXPECT_TRUE(rules.read(SnippetsSettings::enabled));
    EXPECT_TRUE(service.isRunning());
    control.setOn(false);
    EXPECT_FALSE(service.isRunning());
}
