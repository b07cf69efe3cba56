#include "Features/Scripts/ScriptFilterRunner.h"
#include "Features/Scripts/ScriptPath.h"
#include "Features/Scripts/WorkflowPaletteSource.h"

#include "ScriptFixture.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Features::Scripts::ScriptFilterRunner;
using Features::Scripts::ScriptPath;
using Features::Scripts::WorkflowPaletteSource;
using Features::Scripts::WorkflowRows;

TEST(WorkflowPaletteSource, AFilterKeywordAnswersLiveAndAnythingElseGoesOn)
{
    ScriptFolder scripts;
    scripts.write("words.sh", "#!/bin/sh\n# @filter\n# @keyword words\n# @action copy\n"
                              "printf '{\"items\":[{\"uid\":\"u\",\"title\":\"%s\",\"arg\":\"%s\"}]}' \"$1\" \"$1\"\n");
    scripts.write("nokey.sh", "#!/bin/sh\n# @filter\necho never\n");
    ScriptPath path{[] { return std::optional<QString>(); }};
    ScriptFilterRunner runner{path};
    QStringList copied;
    WorkflowPaletteSource source(
        [&] { return scripts.folder.path(); }, runner,
        WorkflowRows::Hooks{
            .home = QDir::homePath(),
            .fileExists = [](const QString&) { return false; },
            .open = [](const QUrl&) {},
            .copy = [&copied](const QString& text) { copied.append(text); },
            .paste = [](const QString&) {},
            .run = [](const auto&, const QStringList&) {},
            .runnerBusy = [] { return false; },
            .reveal = [](const QString&) {},
            .createFilterExample = [] { return std::optional<QString>(); },
            .drawContents = [](const QString&) {},
        });
    const auto catalogue = source.rows({});
    ASSERT_EQ(catalogue.size(), 3); // two filters and "New list filter"

    QList<Shell::PaletteSource::Rows> delivered;
    const auto deliver = [&delivered](const Shell::PaletteSource::Rows& rows) { delivered.append(rows); };
    source.live(QStringLiteral("words hello there"), deliver);
    ASSERT_TRUE(eventually([&] { return !delivered.isEmpty(); }));
    ASSERT_EQ(delivered[0].size(), 1);
    EXPECT_EQ(delivered[0][0].id(), u"filter.words.sh.0.u");
    EXPECT_EQ(delivered[0][0].title(), u"hello there");
    delivered[0][0].run()();
    EXPECT_EQ(copied, QStringList{"hello there"});

    // No filter takes it: no rows at once, or the lent search's.
    delivered.clear();
    source.live(QStringLiteral("nokey x"), deliver);
    ASSERT_EQ(delivered.size(), 1);
    EXPECT_TRUE(delivered[0].isEmpty());
    source.setFallbackSearch([](const QString& query, Shell::PaletteSource::Deliver answer) {
        answer({Shell::Action({.id = "docker." + query, .title = query, .symbol = {}, .group = {}})});
    });
    source.live(QStringLiteral("dk web"), deliver);
    ASSERT_EQ(delivered.size(), 2);
    ASSERT_EQ(delivered[1].size(), 1);
    EXPECT_EQ(delivered[1][0].id(), u"docker.dk web");

    // A keystroke after the start drops the answer.
    delivered.clear();
    source.live(QStringLiteral("words a"), deliver);
    source.cancelLive();
    eventually([] { return false; }, 400);
    EXPECT_TRUE(delivered.isEmpty());
}
