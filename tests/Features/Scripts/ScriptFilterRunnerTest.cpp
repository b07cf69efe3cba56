#include "Features/Scripts/ScriptFilterRunner.h"
#include "Features/Scripts/ScriptPath.h"

#include "ScriptFixture.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using Features::Scripts::ScriptFilterOutcome;
using Features::Scripts::ScriptFilterRunner;
using Features::Scripts::ScriptPath;

namespace {

// One filter runner with what it delivered and when.
struct FilterRunnerFixture {
    ScriptPath path{[] { return std::optional<QString>(QStringLiteral("/usr/bin:/bin")); }};
    ScriptFilterRunner runner{path};
    QList<ScriptFilterOutcome> outcomes;
    QElapsedTimer clock;
    qint64 deliveredAt = -1;

    void schedule(const Features::Scripts::UserScript& script, const QString& query, int delay = 0)
    {
        clock.start();
        runner.schedule(script, query, delay, [this](const ScriptFilterOutcome& outcome) {
            outcomes.append(outcome);
            deliveredAt = clock.elapsed();
        });
    }
};

QByteArray echoingFilter()
{
    return "#!/bin/sh\nprintf '{\"items\":[{\"title\":\"%s|%s|%s|%s\"}]}' \"$#\" \"$1\" \"$TESSARY\" \"$PWD\"\n";
}

} // namespace

TEST(ScriptFilterRunner, QuickKeystrokesStartOneProcessWithTheWholeQuery)
{
    ScriptFolder scripts;
    const auto script = scripts.write("echo.sh", echoingFilter());
    FilterRunnerFixture fixture;
    fixture.runner.prepare();
    const QString typed = QStringLiteral("hello");
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        fixture.schedule(script, typed.left(length), ScriptFilterRunner::typingPauseMilliseconds);
        eventually([] { return false; }, 20);
    }
    ASSERT_TRUE(eventually([&] { return !fixture.outcomes.isEmpty(); }));
    eventually([] { return false; }, 200);
    EXPECT_EQ(fixture.runner.started(), 1);
    ASSERT_EQ(fixture.outcomes.size(), 1);
    ASSERT_TRUE(fixture.outcomes[0].list);
    EXPECT_EQ(fixture.outcomes[0].list->items.value(0).title, "1|hello|1|" + QDir::homePath());

    fixture.schedule(script, QString());
    ASSERT_TRUE(eventually([&] { return fixture.outcomes.size() == 2; }));
    EXPECT_EQ(fixture.outcomes[1].list->items.value(0).title, "1||1|" + QDir::homePath());
}

TEST(ScriptFilterRunner, EachWayAFilterCanFailIsDeliveredAsARow)
{
    ScriptFolder scripts;
    const QByteArray longLine(300, 'e');
    struct Case {
        const char* name;
        QByteArray text;
        bool executable;
        ScriptFilterOutcome outcome;
        int latestMs;
    };
    // Each bound tells the row from one that waited for the 2 s limit or for
    // the script's own sleep, with room for a busy machine.
    const Case cases[] = {
        {"slow.sh", "#!/bin/sh\nsleep 3\n", true, ScriptFilterOutcome::failed("took longer than 2 seconds", {}), 2900},
        {"stubborn.sh", "#!/bin/sh\ntrap '' TERM\necho going >&2\nsleep 10 & wait; sleep 10\n", true,
         ScriptFilterOutcome::failed("took longer than 2 seconds", QStringLiteral("going")), 4500},
        {"flood.sh", "#!/bin/sh\ntrap '' TERM\nhead -c 2000000 /dev/zero\nsleep 10\n", true,
         ScriptFilterOutcome::failed("printed more than 1 MB", {}), 1900},
        {"bare.sh", "echo no interpreter\n", true,
         ScriptFilterOutcome::failed("Could not start it", QStringLiteral("Does it begin with a #! line?")), 1500},
        {"plain.sh", "#!/bin/sh\n", false,
         ScriptFilterOutcome::failed("is not executable", QStringLiteral("Run chmod +x on it first.")), 1500},
        {"status.sh", "#!/bin/sh\necho '{\"items\":[]}'\nexit 1\n", true, {Features::Scripts::ScriptFilterOutput{}}, 1500},
        {"oops.sh", "#!/bin/sh\nprintf '\\n\\n\\noops\\n' >&2\n", true,
         ScriptFilterOutcome::failed("did not return a list", QStringLiteral("oops")), 1500},
        {"words.sh", "#!/bin/sh\necho hello\necho " + longLine + " >&2\n", true,
         ScriptFilterOutcome::failed("did not return a list", QString(200, u'e')), 1500},
        {"quiet.sh", "#!/bin/sh\n", true, ScriptFilterOutcome::failed("did not return a list", QStringLiteral("It printed nothing")), 1500},
        {"background.sh", "#!/bin/sh\nsleep 5 &\necho '{\"items\":[]}'\n", true, {Features::Scripts::ScriptFilterOutput{}}, 1900},
    };
    std::vector<std::unique_ptr<FilterRunnerFixture>> fixtures;
    for (const Case& c : cases) {
        fixtures.push_back(std::make_unique<FilterRunnerFixture>());
        fixtures.back()->schedule(scripts.write(c.name, c.text, c.executable), QStringLiteral("q"));
    }
    ASSERT_TRUE(eventually(
        [&] {
            return std::all_of(fixtures.begin(), fixtures.end(), [](const auto& f) { return !f->outcomes.isEmpty(); });
        },
        8000));
    for (size_t index = 0; index < std::size(cases); ++index) {
        EXPECT_EQ(fixtures[index]->outcomes.value(0), cases[index].outcome) << cases[index].name;
        EXPECT_LT(fixtures[index]->deliveredAt, cases[index].latestMs) << cases[index].name;
    }
}

TEST(ScriptFilterRunner, ARerunRepeatsUntilAKeystrokeEndsIt)
{
    ScriptFolder scripts;
    FilterRunnerFixture fixture;
    fixture.schedule(scripts.write("tick.sh", "#!/bin/sh\necho '{\"items\":[{\"title\":\"t\"}],\"rerun\":false}'\n"), "q");
    ASSERT_TRUE(eventually([&] { return !fixture.outcomes.isEmpty(); }));
    eventually([] { return false; }, 300);
    EXPECT_EQ(fixture.outcomes.size(), 1); // false asks for no rerun

    fixture.outcomes.clear();
    fixture.schedule(scripts.write("tock.sh", "#!/bin/sh\necho '{\"items\":[{\"title\":\"t\"}],\"rerun\":0.1}'\n"), "q");
    ASSERT_TRUE(eventually([&] { return fixture.outcomes.size() >= 3; }));
    fixture.runner.cancel();
    const qsizetype delivered = fixture.outcomes.size();
    eventually([] { return false; }, 400);
    EXPECT_EQ(fixture.outcomes.size(), delivered);
}
