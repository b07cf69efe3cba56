#include "Features/Scripts/ScriptWaiter.h"

#include "ScriptFixture.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using Features::Scripts::ScriptWaiter;
using Outcome = ScriptWaiter::Outcome;

TEST(ScriptWaiter, WaitsAtOnceForSeveralScriptsAndGivesEachItsOutcome)
{
    ScriptFolder scripts;
    struct Case {
        const char* name;
        QByteArray text;
        Outcome outcome;
    };
    const QByteArray hundredThousand = "#!/bin/sh\nhead -c 100000 /dev/zero | tr '\\0' x\n";
    const Case cases[] = {
        {"ok.sh", "#!/bin/sh\necho ok\n", {Outcome::Kind::finished, "ok", 0, false}},
        {"err.sh", "#!/bin/sh\necho only errors >&2\n", {Outcome::Kind::finished, "", 0, false}},
        {"two.sh", "#!/bin/sh\necho partial\nexit 2\n", {Outcome::Kind::finished, "partial", 2, false}},
        {"big.sh", hundredThousand, {Outcome::Kind::finished, QString(ScriptWaiter::outputCap, u'x'), 0, true}},
        {"slow.sh", "#!/bin/sh\nsleep 0.5\necho late\n", {Outcome::Kind::finished, "late", 0, false}},
    };
    QList<std::optional<Outcome>> outcomes(std::size(cases));
    int calls = 0;
    for (size_t index = 0; index < std::size(cases); ++index) {
        ScriptWaiter::run(scripts.write(cases[index].name, cases[index].text), {}, std::nullopt, std::chrono::seconds(5),
                          [&outcomes, &calls, index](const Outcome& outcome) {
                              outcomes[qsizetype(index)] = outcome;
                              ++calls;
                          });
    }
    ASSERT_TRUE(eventually([&] { return calls == int(std::size(cases)); }));
    for (size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(outcomes[qsizetype(index)], cases[index].outcome) << cases[index].name;
}

TEST(ScriptWaiter, TheDeadlineAndAStartFailureAreReportedOnce)
{
    ScriptFolder scripts;
    int calls = 0;
    std::optional<Outcome> outcome;
    QElapsedTimer clock;
    clock.start();
    const QString marker = scripts.folder.filePath("stopped");
    ScriptWaiter::run(scripts.write("sleepy.sh", "#!/bin/sh\ntrap 'touch \"$1\"; exit 0' TERM\nsleep 5 & wait\n"),
                      {marker}, std::nullopt, std::chrono::milliseconds(300), [&](const Outcome& result) {
                          outcome = result;
                          ++calls;
                      });
    ASSERT_TRUE(eventually([&] { return calls > 0; }));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(outcome, Outcome{Outcome::Kind::timedOut});
    EXPECT_TRUE(eventually([&] { return QFile::exists(marker); })); // it was asked to stop
    eventually([] { return false; }, 300);
    EXPECT_EQ(calls, 1);

    ScriptWaiter::run(scripts.write("bare.sh", "echo hi\n"), {}, std::nullopt, std::chrono::seconds(5),
                      [&](const Outcome& result) { outcome = result; });
    EXPECT_EQ(outcome->kind, Outcome::Kind::couldNotStart);
    EXPECT_TRUE(outcome->output.startsWith(u"Could not start it. Does it begin with a #! line? "));
}
