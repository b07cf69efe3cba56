#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/Rows/Typed/DevToolPaletteSource.h"
#include "Features/Palette/Rows/Typed/GeneratorPaletteSource.h"
#include "Features/Palette/UI/CommandPaletteView.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Random/Fake/FakeRandomSource.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/PaletteShot.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::AnswerSourceCollaborators;
using Features::Palette::CommandPaletteView;
using Features::Palette::RowClipboard;

// The generator and developer-tool answers as the palette lists them, first
// and in their order.
TEST(PaletteAnswerRows, RendersGeneratorAndDeveloperAnswersForScreenshots)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore history{defaults};
    Features::Palette::CommandPaletteModel model{history};
    UI::FileIconCache icons;
    Platform::Fake::FakeRandomSource random;
    Platform::Fake::FakePasteboard pasteboard;
    const QDateTime now(QDate(2026, 12, 16), QTime(17, 26, 31), QTimeZone::utc());
    const AnswerSourceCollaborators collaborators{random, RowClipboard(pasteboard), [now] { return now; },
        [] { return QTimeZone::utc(); }, [] { return QLocale(QLocale::English, QLocale::UnitedKingdom); }};
    Features::Palette::GeneratorPaletteSource generators(collaborators);
    Features::Palette::DevToolPaletteSource devTools(collaborators);
    Features::Palette::ActionCatalogue catalogue;
    catalogue.add(generators.requestStep());
    catalogue.add(generators);
    catalogue.add(devTools);
    catalogue.install(model);
    CommandPaletteView view{model, nullptr, icons, [](const Action&) {}};
    view.resize(CommandPaletteView::width, CommandPaletteView::height);

    const auto shoot = [&](const QString& query, const char* name, const QStringList& firstIDs) {
        model.setQuery(query);
        QStringList ids;
        for (qsizetype i = 0; i < std::min(model.results().size(), firstIDs.size()); ++i)
            ids.append(model.results()[i].id());
        EXPECT_EQ(ids, firstIDs) << query.toStdString();
        EXPECT_FALSE(paletteShot(view, QString::fromUtf8(name)).isNull());
    };
    shoot(QStringLiteral("password 20"), "generator-password", {"generate.password", "generate.password.plain"});
    shoot(QStringLiteral("uuidv7 3"), "generator-uuid7", {"generate.id.uuid7"});
    shoot(QStringLiteral("rgb(255, 128, 0)"), "devtool-colour",
        {"dev.colour.hex", "dev.colour.rgb", "dev.colour.hsl", "dev.colour.swiftUI"});
    shoot(QStringLiteral("1797441991"), "devtool-timestamp", {"dev.timestamp"});
}
