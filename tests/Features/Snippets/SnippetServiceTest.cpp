#include "Features/Snippets/SnippetService.h"

#include "Features/Snippets/SnippetStore.h"
#include "Features/Snippets/SnippetsSettings.h"
#include "FakeSnippetExpansion.h"
#include "Core/Settings/SettingsRules.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetExpansion;
using Features::Snippets::SnippetService;
using Features::Snippets::SnippetStore;

namespace {

Snippet snippetFiring(const QString& trigger, bool isEnabled = true)
{
    return Snippet{QUuid::createUuid(), trigger, QStringLiteral("expands ") + trigger, isEnabled};
}

// A service over a temporary folder, a fake expander and settings in memory.
struct SnippetRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    FakeSnippetExpansion* expansion = nullptr;
    bool trusted = false;
    std::unique_ptr<SnippetService> service;

    QString file() const { return folder.filePath(QStringLiteral("snippets.json")); }
    void switchOn() { rules.write(Features::Snippets::SnippetsSettings::enabled, true); }
    SnippetService& make(const QList<Snippet>& stored = {})
    {
        if (!stored.isEmpty())
            SnippetStore(folder.path()).save(stored);
        auto fake = std::make_unique<FakeSnippetExpansion>();
        expansion = fake.get();
        service = std::make_unique<SnippetService>(std::make_unique<SnippetStore>(folder.path()), rules,
                                                   std::move(fake), [this] { return trusted; });
        return *service;
    }
    QList<Snippet> onDisk() const { return SnippetStore(folder.path()).load(); }
};

void comeBackToTheApplication()
{
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
}

} // namespace

TEST(SnippetService, TheLiveSetDropsNonCandidatesAndBothSidesOfAClash)
{
    const Snippet ad = snippetFiring(QStringLiteral(";ad"));
    const Snippet add = snippetFiring(QStringLiteral(";add"));
    const Snippet sig = snippetFiring(QStringLiteral(";sig"));
    const Snippet sigAgain = snippetFiring(QStringLiteral(";sig"));
    const Snippet sigOff = snippetFiring(QStringLiteral(";sig"), false);
    const Snippet bad = snippetFiring(QStringLiteral("bad"));
    const Snippet adAlone = snippetFiring(QStringLiteral("ad"));
    const Snippet invalid = snippetFiring(QStringLiteral(";sig x"));
    struct LiveCase {
        const char* what;
        QList<Snippet> list;
        QList<Snippet> live;
    };
    const LiveCase cases[] = {
        {"a prefix clash takes both out", {ad, add, bad}, {bad}},
        {"the same trigger twice takes both out", {sig, sigAgain}, {}},
        {"a switched-off twin does not clash", {sig, sigOff}, {sig}},
        {"an invalid twin does not clash", {snippetFiring(QStringLiteral(";sig x")), invalid}, {}},
        {"ends alike only", {bad, adAlone}, {bad, adAlone}},
    };
    for (const LiveCase& c : cases)
        EXPECT_EQ(SnippetService::live(c.list), c.live) << c.what;
}

TEST(SnippetService, ProblemsAreTheSnippetsOwnThenClashesWithSwitchedOnValidOnes)
{
    SnippetRig rig;
    const Snippet on = snippetFiring(QStringLiteral(";sig"));
    const Snippet off = snippetFiring(QStringLiteral(";sig"), false);
    SnippetService& service = rig.make({on, off});
    EXPECT_EQ(service.problem(off), QStringLiteral("Another snippet already uses ;sig"));
    EXPECT_EQ(service.problem(on), std::nullopt);
    EXPECT_EQ(service.problem(Snippet{off.id, QStringLiteral(";"), off.expansion, false}),
              QStringLiteral("Triggers are at least 2 characters"));
}

TEST(SnippetService, StartsOnlyWithTheSettingOnAndALiveSnippet)
{
    {
        SnippetRig rig;
        SnippetService& service = rig.make({snippetFiring(QStringLiteral(";sig"))});
        service.start();
        EXPECT_EQ(rig.expansion->starts, 0) << "setting absent";
        EXPECT_EQ(rig.expansion->stops, 0) << "setting absent";
    }
    {
        SnippetRig rig;
        rig.switchOn();
        SnippetService& service =
            rig.make({snippetFiring(QStringLiteral(";sig"), false), snippetFiring(QStringLiteral(";")),
                      snippetFiring(QStringLiteral(";b")), snippetFiring(QStringLiteral(";b"))});
        service.start();
        EXPECT_EQ(rig.expansion->starts, 0);
        EXPECT_FALSE(service.isRunning());
        EXPECT_FALSE(service.startError());
    }
    {
        SnippetRig rig;
        rig.switchOn();
        SnippetService& service = rig.make({snippetFiring(QStringLiteral(";sig"))});
        QSignalSpy running(&service, &SnippetService::runningChanged);
        service.start();
        EXPECT_TRUE(service.isRunning());
        EXPECT_EQ(running.count(), 1);
        service.stop();
        EXPECT_FALSE(rig.expansion->running);
        EXPECT_FALSE(service.isRunning());
    }
}

TEST(SnippetService, WaitsForAccessibilityAndStartsWhenThePersonComesBack)
{
    SnippetRig rig;
    rig.switchOn();
    SnippetService& service = rig.make({snippetFiring(QStringLiteral(";sig"))});
    rig.expansion->failure = SnippetExpansion::StartFailure::accessibilityDenied;
    service.start();
    EXPECT_FALSE(service.isRunning());
    EXPECT_EQ(service.startError(), QStringLiteral("Snippets need an X11 session."));

    comeBackToTheApplication(); // still not granted: keeps waiting
    EXPECT_EQ(rig.expansion->starts, 1);

    rig.trusted = true;
    rig.expansion->failure.reset();
    comeBackToTheApplication();
    EXPECT_TRUE(service.isRunning());
    EXPECT_FALSE(service.startError());
    comeBackToTheApplication(); // no longer watching
    EXPECT_EQ(rig.expansion->starts, 2);
}

TEST(SnippetService, ARefusedTapIsSaidAndNotRetriedOnActivation)
{
    SnippetRig rig;
    rig.switchOn();
    rig.trusted = true;
    SnippetService& service = rig.make({snippetFiring(QStringLiteral(";sig"))});
    rig.expansion->failure = SnippetExpansion::StartFailure::tapCreationFailed;
    service.start();
    EXPECT_EQ(service.startError(), QStringLiteral("Snippets could not start."));
    comeBackToTheApplication();
    EXPECT_EQ(rig.expansion->starts, 1);
    service.stop();
    EXPECT_FALSE(service.startError());

    // Without an expander in the build, starting says the same.
    QTemporaryDir folder;
    SnippetStore(folder.path()).save({snippetFiring(QStringLiteral(";sig"))});
    SnippetService bare(std::make_unique<SnippetStore>(folder.path()), rig.rules, nullptr, [] { return true; });
    bare.start();
    EXPECT_EQ(bare.startError(), QStringLiteral("Snippets could not start."));
}

TEST(SnippetService, ChangesAreSavedAndStartOrStopExpansion)
{
    SnippetRig rig;
    rig.switchOn();
    SnippetService& service = rig.make();
    QSignalSpy changed(&service, &SnippetService::snippetsChanged);

    // A blank snippet is saved at once but is not live.
    Snippet snippet = service.add();
    EXPECT_EQ(rig.onDisk(), QList<Snippet>{snippet});
    EXPECT_FALSE(snippet.isEnabled);
    EXPECT_FALSE(service.isRunning());

    // The first valid one starts expansion and reaches the matcher.
    snippet.trigger = QStringLiteral(";sig");
    snippet.expansion = QStringLiteral("Best regards");
    snippet.isEnabled = true;
    service.update(snippet);
    EXPECT_TRUE(service.isRunning());
    EXPECT_EQ(rig.expansion->updates.last(), QList<Snippet>{snippet});
    EXPECT_EQ(rig.onDisk(), QList<Snippet>{snippet});

    // Further edits leave the running expander alone.
    const int stopsBefore = rig.expansion->stops;
    snippet.expansion = QStringLiteral("Kind regards");
    service.update(snippet);
    EXPECT_EQ(rig.expansion->stops, stopsBefore);
    EXPECT_TRUE(rig.expansion->running);

    // Imported ones go at the end as they are.
    const QList<Snippet> imported{snippetFiring(QStringLiteral(";x"), false), snippetFiring(QStringLiteral(";y"))};
    service.add(imported);
    EXPECT_EQ(service.snippets(), (QList<Snippet>{snippet, imported[0], imported[1]}));

    // Deleting the last live ones stops it.
    service.deleteSnippet(snippet);
    service.deleteSnippet(imported[1]);
    EXPECT_FALSE(service.isRunning());
    EXPECT_EQ(rig.onDisk(), QList<Snippet>{imported[0]});
    EXPECT_EQ(changed.count(), 6);
}

TEST(SnippetService, AnUnknownIdChangesNothingOnUpdateButDeleteStillSaves)
{
    SnippetRig rig;
    const Snippet stored = snippetFiring(QStringLiteral(";sig"));
    SnippetService& service = rig.make({stored});
    ASSERT_TRUE(QFile::remove(rig.file()));
    service.update(snippetFiring(QStringLiteral(";other")));
    EXPECT_FALSE(QFile::exists(rig.file()));
    EXPECT_EQ(service.snippets(), QList<Snippet>{stored});
    service.deleteSnippet(snippetFiring(QStringLiteral(";other")));
    EXPECT_EQ(rig.onDisk(), QList<Snippet>{stored});
}

TEST(SnippetService, TheMatcherGetsTheLiveSetAtCreationAndAfterEveryChange)
{
    SnippetRig rig;
    const Snippet sig = snippetFiring(QStringLiteral(";sig"));
    const Snippet off = snippetFiring(QStringLiteral(";off"), false);
    SnippetService& service = rig.make({sig, off});
    ASSERT_EQ(rig.expansion->updates.size(), 1);
    EXPECT_EQ(rig.expansion->updates.first(), QList<Snippet>{sig});
    // An edit hands the list over again, which drops a half-typed trigger.
    Snippet renamed = sig;
    renamed.trigger = QStringLiteral(";sg");
    service.update(renamed);
    EXPECT_EQ(rig.expansion->updates.size(), 2);
    EXPECT_EQ(rig.expansion->updates.last(), QList<Snippet>{renamed});
}

TEST(SnippetService, AddExpandingSavesASwitchedOffSnippetHoldingTheText)
{
    SnippetRig rig;
    SnippetService& service = rig.make();
    const Snippet added = service.addExpanding(QStringLiteral("copied text"));
    EXPECT_EQ(added.expansion, QStringLiteral("copied text"));
    EXPECT_TRUE(added.trigger.isEmpty());
    EXPECT_FALSE(added.isEnabled);
    EXPECT_EQ(rig.onDisk(), QList<Snippet>{added});
}
