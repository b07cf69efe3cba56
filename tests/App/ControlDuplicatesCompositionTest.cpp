#include "App/Composition.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Palette/Action.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

namespace {

QStringList controlDuplicateIDs(const QList<Shell::Action>& rows)
{
    QStringList ids;
    for (const Shell::Action& row : rows)
        ids.append(row.id());
    return ids;
}

} // namespace

// A row that does what a switch of the controls does names that switch's
// row, where the row is made, and the palette then lists the row alone: a
// query that finds both shows the switch's row only once the row's claim
// is dropped.
TEST(ControlDuplicatesComposition, EachRowThatStandsForASwitchHidesTheSwitchsRow)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const QList<Shell::Action> rows =
        composition.feature<Features::Palette::PaletteFeature>()->catalogue().all({});
    const QStringList ids = controlDuplicateIDs(rows);
    Features::Palette::ActionHistoryStore history(composition.defaults());
    Features::Palette::CommandPaletteModel model(history);

    const struct {
        const char* id;
        const char* control;
        const char* query; // finds both
    } pairs[] = {
        {"presentation.toggle", "control.presentation", "presentation"},
        {"windows.maximise", "control.windows.maximise", "fill the screen"},
        {"tools.shelf", "control.shelf", "shelf"},
        {"keyboard.clean", "control.keyboardCleaning", "keyboard clean"},
        {"palette.open", "control.commandPalette", "command palette"},
        {"window.snippets", "control.snippets", "snippets"},
        {"automation.open", "control.automation", "automation"},
        {"menuBar.toggle", "control.menuBarSections", "hide tray icons"},
        {"audio.output.cycle", "control.sound.cycleOutput", "cycle output"},
        {"clipboard.open", "control.clipboard.history", "clipboard history"},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.id);
        const QString id = QString::fromLatin1(pair.id);
        const QString control = QString::fromLatin1(pair.control);
        const qsizetype at = ids.indexOf(id);
        ASSERT_GE(at, 0);
        ASSERT_TRUE(ids.contains(control));
        EXPECT_EQ(rows.at(at).supersedes(), QStringList{control});

        model.reload(rows);
        model.setQuery(QString::fromLatin1(pair.query));
        QStringList shown = controlDuplicateIDs(model.results());
        EXPECT_TRUE(shown.contains(id)) << shown.join(u' ').toStdString();
        EXPECT_FALSE(shown.contains(control));

        QList<Shell::Action> unclaimed = rows;
        unclaimed[at].setSupersedes({});
        model.reload(unclaimed);
        model.setQuery(QString::fromLatin1(pair.query));
        shown = controlDuplicateIDs(model.results());
        EXPECT_TRUE(shown.contains(id) && shown.contains(control)) << shown.join(u' ').toStdString();
    }
}
