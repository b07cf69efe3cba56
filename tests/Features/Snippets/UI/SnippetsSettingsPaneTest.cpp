#include "Features/Snippets/UI/SnippetsSettingsPane.h"

#include "../FakeSnippetExpansion.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetStore.h"
#include "Features/Snippets/SnippetsSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Snippets::SnippetExpansion;
using Features::Snippets::SnippetService;
using Features::Snippets::SnippetsSettingsPane;

// Off shows no note whatever the permission; on without Accessibility shows
// exactly the permission note and never the start error; on with it shows
// the start error the switch's own start left, or nothing.
TEST(SnippetsSettingsPane, TheSwitchStartsTheServiceAndShowsAtMostOneNote)
{
    struct Case {
        const char* name;
        bool on;
        bool trusted;
        std::optional<SnippetExpansion::StartFailure> failure;
        SnippetsSettingsPane::Note note;
        bool running;
    };
    using Failure = SnippetExpansion::StartFailure;
    using Note = SnippetsSettingsPane::Note;
    const Case cases[] = {
        {"off, trusted", false, true, std::nullopt, Note::none, false},
        {"off, not trusted", false, false, Failure::accessibilityDenied, Note::none, false},
        {"on, not trusted", true, false, Failure::accessibilityDenied, Note::permission, false},
        {"on, trusted", true, true, std::nullopt, Note::none, true},
        {"on, trusted, refused", true, true, Failure::tapCreationFailed, Note::startError, false},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.name);
        QTemporaryDir folder;
        Features::Snippets::SnippetStore(folder.path())
            .save({{QUuid::createUuid(), QStringLiteral(";sig"), QStringLiteral("Kind regards"), true}});
        Platform::Fake::FakeUserDefaults store;
        Core::SettingsRules rules{store};
        auto expansion = std::make_unique<FakeSnippetExpansion>();
        expansion->failure = expected.failure;
        FakeSnippetExpansion& fake = *expansion;
        const bool trusted = expected.trusted;
        SnippetService service(std::make_unique<Features::Snippets::SnippetStore>(folder.path()), rules,
                               std::move(expansion), [trusted] { return trusted; });
        int edits = 0;
        SnippetsSettingsPane pane({service, [trusted] { return trusted; }, [&edits] { ++edits; }, {}});
        EXPECT_FALSE(pane.toggle()->isChecked()) << "off out of the box";
        if (expected.on)
            pane.toggle()->click();
        EXPECT_EQ(rules.read(Features::Snippets::SnippetsSettings::enabled), expected.on);
        EXPECT_EQ(service.isRunning(), expected.running);
        EXPECT_EQ(fake.starts > 0, expected.on);
        EXPECT_EQ(!pane.permissionNote()->isHidden(), expected.note == Note::permission);
        EXPECT_EQ(!pane.errorNote()->isHidden(), expected.note == Note::startError);
        if (expected.note == Note::startError) {
            EXPECT_EQ(pane.errorNote()->text(), "Snippets could not start.");
        }
        for (QPushButton* button : pane.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Edit Snippets…"))
                button->click();
        }
        EXPECT_EQ(edits, 1);

        // Switched off again: the service stops and the notes go.
        if (expected.on) {
            pane.toggle()->click();
            EXPECT_FALSE(service.isRunning());
            EXPECT_TRUE(pane.permissionNote()->isHidden());
            EXPECT_TRUE(pane.errorNote()->isHidden());
        }
    }
}
