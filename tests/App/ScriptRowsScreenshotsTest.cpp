#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/UI/CommandPaletteView.h"
#include "Features/Palette/UI/ScriptOutputView.h"
#include "Features/Scripts/ScriptLibrary.h"
#include "Features/Scripts/ScriptPath.h"
#include "Features/Scripts/ScriptRows.h"
#include "Features/Scripts/ScriptRunner.h"
#include "Features/Scripts/WorkflowRows.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include "Features/Scripts/ScriptFixture.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Scripts::ScriptFilterItem;
using Features::Scripts::ScriptFilterOutcome;
using Features::Scripts::UserScript;

namespace {

// The palette's view showing the scripts' rows, prompt and output as the
// application makes them.
struct ScriptsOnPalette {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    Features::Palette::CommandPaletteModel model{historyStore};
    UI::FileIconCache icons;
    Features::Scripts::ScriptPath path{[] { return std::optional<QString>(); }};
    Features::Scripts::ScriptRunner runner{path};
    Features::Palette::CommandPaletteView view{model, &runner, icons, [](const Shell::Action&) {}};
    ScriptFolder scripts;

    UserScript write(const QString& name, const QByteArray& text) { return scripts.write(name, text); }

    void save(const char* name)
    {
        shownPicture(view, {Features::Palette::CommandPaletteView::width, Features::Palette::CommandPaletteView::height},
                     QStringLiteral("scripts-") + QString::fromUtf8(name) + QStringLiteral(".png"));
    }
};

QStringList idsOf(const QList<Shell::Action>& rows)
{
    QStringList ids;
    for (const Shell::Action& row : rows)
        ids.append(row.id());
    return ids;
}

} // namespace

TEST(ScriptRowsOnPalette, RowsPromptOutputAndFilterRowsRenderOffscreenForScreenshots)
{
    ScriptsOnPalette palette;
    const UserScript resize = palette.write("resize-images.sh", "#!/bin/sh\n# @title Resize images\n"
                                                                "# @argument width Width in pixels\n"
                                                                "# @argument [format] png or jpeg\n"
                                                                "head -c 70000 /dev/zero | tr '\\0' .\necho done\n");
    const UserScript backup = palette.write("backup.sh", "#!/bin/sh\n# @description Copies the photos\necho ok\n");
    const Features::Scripts::ScriptRows::Hooks hooks{
        .run = [&palette](const UserScript& script, const QStringList& words) { palette.runner.run(script, words); },
        .stop = [] {},
        .reveal = [](const QString&) {},
        .openFolder = [] {},
        .createExample = [] { return std::optional<QString>(); },
    };
    const QList<Shell::Action> rows = Features::Scripts::ScriptRows::rows({backup, resize}, std::nullopt, hooks);
    palette.model.reload(rows);
    palette.model.setQuery(QStringLiteral("script"));
    const QStringList listed = idsOf(palette.model.results());
    EXPECT_TRUE(listed.contains(u"script.backup.sh") && listed.contains(u"script.resize-images.sh")) << listed.join(u' ').toStdString();
    palette.save("rows");

    palette.model.beginArguments(rows[1]);
    palette.model.setArgumentText(QStringLiteral("640 \"png"));
    EXPECT_EQ(palette.model.argumentProblem(), u"A \" quote is not closed");
    palette.save("prompt");
    palette.model.cancelArguments();

    palette.runner.run(resize, {"640"});
    palette.model.setShowingOutput(true);
    ASSERT_TRUE(eventually([&] { return palette.runner.state() != Shell::ScriptRun::State::running; }));
    EXPECT_TRUE(palette.runner.outputWasTrimmed());
    EXPECT_EQ(palette.view.body(), palette.view.scriptOutput());
    palette.save("output-trimmed");
    palette.model.setShowingOutput(false);

    UserScript filter = palette.write("dirs.py", "#!/bin/sh\n# @title Folders\n# @filter\n# @keyword dirs\n");
    Features::Scripts::WorkflowRows::Hooks filterHooks{
        .home = QDir::homePath(),
        .fileExists = [](const QString&) { return true; },
        .open = [](const QUrl&) {},
        .copy = [](const QString&) {},
        .paste = [](const QString&) {},
        .run = [](const UserScript&, const QStringList&) {},
        .runnerBusy = [] { return false; },
        .reveal = [](const QString&) {},
        .createFilterExample = [] { return std::optional<QString>(); },
        .drawContents = [](const QString&) {},
    };
    ScriptFilterItem music{QStringLiteral("Music"), QStringLiteral("Music")};
    music.subtitle = QStringLiteral("~/Music");
    music.arguments = {QDir::homePath() + QStringLiteral("/Music")};
    ScriptFilterItem projects{QStringLiteral("Projects"), QStringLiteral("Projects")};
    projects.subtitle = QStringLiteral("~/Projects");
    projects.arguments = {QDir::homePath() + QStringLiteral("/Projects")};
    const struct {
        const char* name;
        ScriptFilterOutcome outcome;
        QString firstId;
    } shown[] = {
        {"filter-items", {Features::Scripts::ScriptFilterOutput{{music, projects}}}, "filter.dirs.py.0.Music"},
        {"filter-empty", {Features::Scripts::ScriptFilterOutput{}}, "filter.dirs.py.empty"},
        {"filter-error", ScriptFilterOutcome::failed("took longer than 2 seconds", QStringLiteral("waiting for the disk")),
         "filter.dirs.py.error"},
    };
    for (const auto& each : shown) {
        // As the live search delivers them while "dirs m" is typed.
        const QList<Shell::Action> live =
            Features::Scripts::WorkflowRows::filterRows(filter, each.outcome, "dirs m", {filter}, filterHooks);
        palette.model.liveProvider = [live](const QString&, auto deliver) { deliver(live); };
        palette.model.reload({});
        palette.model.setQuery(QStringLiteral("dirs m"));
        ASSERT_FALSE(palette.model.results().isEmpty()) << each.name;
        EXPECT_EQ(palette.model.results().first().id(), each.firstId);
        palette.save(each.name);
    }
}
