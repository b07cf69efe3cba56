#include "Core/Settings/Defaults.h"
#include "Features/Clipboard/ClipboardPaletteSource.h"
#include "Features/Clipboard/ClipboardRig.h"
#include "Features/Clipboard/Paster.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/Rows/Web/BookmarkRows.h"
#include "Features/Palette/Sources/Bookmark.h"
#include "Features/Palette/UI/CommandPaletteView.h"
#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetPaletteSource.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/PaletteShot.h"

#include <QFile>

#include <gtest/gtest.h>

using Shell::Action;

// The history, snippet and bookmark rows as the palette shows them for a
// typed query, and a history row's Command-K verbs.
TEST(PaletteRowsScreenshots, HistorySnippetAndBookmarkRowsRenderOffscreen)
{
    ClipboardTesting::ClipboardRig history;
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakePermissionProbe permissions;
    Features::Clipboard::Paster paster{history.pasteboard, history.frontmost, input, layout, permissions, [] { return false; }};
    Features::Clipboard::ClipboardPaletteSource clipboardRows{history.service, paster, history.frontmost};
    const auto record = [&history](const Core::Payload& payload, const QString& app) {
        history.clock = history.clock.addSecs(60);
        history.service.record({payload, QStringLiteral("org.example.") + app, app});
    };
    record(Core::Payload::image(Core::StoredImage{QStringLiteral("chart.png"), 182000, 1920, 1080, QStringLiteral("d")}),
           QStringLiteral("Screenshot"));
    record(Core::Payload::text(QStringLiteral("Quarterly report: figures due Friday\nSee the shared folder")),
           QStringLiteral("Mail"));
    const QString report = history.folder.filePath(QStringLiteral("Quarterly report.pdf"));
    QFile(report).open(QIODevice::WriteOnly);
    record(Core::Payload::files({Core::PayloadFile{report}}), QStringLiteral("Files"));
    history.service.togglePin(history.service.entries().at(1).id);

    QList<Action> rows = clipboardRows.rows({});
    const Features::Snippets::Snippet snippet{QUuid::createUuid(), QStringLiteral(";qr"),
                                              QStringLiteral("Please find the quarterly report attached.\n{cursor}"), true};
    rows.append(*Features::Snippets::SnippetPaletteSource::row(snippet, true, {}));
    rows += Features::Palette::BookmarkRows::rows(
        {Features::Palette::Bookmark{QStringLiteral("Quarterly report – shared drive"),
                                     QUrl(QStringLiteral("https://www.example.com/reports/q3")), QStringLiteral("Work"),
                                     Core::BookmarkBrowser::firefox}},
        {}, {});

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    Features::Palette::CommandPaletteModel model{historyStore};
    UI::FileIconCache icons;
    Features::Palette::CommandPaletteView view{model, nullptr, icons, [](const Action&) {}};
    const auto save = [&view](const char* name) { EXPECT_FALSE(paletteShot(view, QString::fromUtf8(name)).isNull()); };

    model.reload(rows);
    model.setQuery(QStringLiteral("quarterly"));
    EXPECT_EQ(model.results().size(), 4);
    save("clipboard-snippet-bookmark-rows");

    model.setQuery(QStringLiteral("1920"));
    ASSERT_EQ(model.results().size(), 1);
    save("clipboard-image-row");

    model.setQuery(QStringLiteral("figures"));
    ASSERT_EQ(model.results().size(), 1);
    model.showActions(model.results().first());
    save("clipboard-verbs");
}
