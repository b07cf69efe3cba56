#include "Features/Clipboard/ClipboardPaletteSource.h"

#include "Features/Clipboard/ClipboardRig.h"
#include "Features/Clipboard/Paster.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/RankedRows.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace Features::Clipboard;
using ClipboardTesting::ClipboardRig;
using Shell::Action;
using Shell::ActionAlternate;

namespace {

// A history over fakes, a paster that posts into the fake input, and the
// palette's rows over both.
struct HistoryRowsRig : ClipboardRig {
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakePermissionProbe permissions;
    Paster paster{pasteboard, frontmost, input, layout, permissions, [] { return false; }};
    ClipboardPaletteSource source{service, paster, frontmost};
    bool sectionShown = true;
    QList<QUrl> verbFiles;

    HistoryRowsRig()
    {
        permissions.accessibilityTrusted = true;
        paster.setActivationDelay(0);
        source.setHooks({
            .sectionShown = [this] { return sectionShown; },
            .fileVerbs =
                [this](const QUrl& file) {
                    verbFiles.append(file);
                    return QList<ActionAlternate>{{QStringLiteral("Open"), QStringLiteral("doc"), {}}};
                },
            .showLargeType = {},
            .saveAsSnippet = {},
        });
    }
    void record(const Core::Payload& payload, std::optional<QString> appName = QStringLiteral("Editor"))
    {
        clock = clock.addSecs(1);
        service.record(ClipboardCapture{payload, QStringLiteral("org.example.Editor"), std::move(appName)});
    }
    QList<Action> rows() { return source.rows({}); }
    Action rowOf(qsizetype index) { return rows().at(index); }
};

QStringList titlesOf(const QList<ActionAlternate>& verbs)
{
    QStringList titles;
    for (const ActionAlternate& verb : verbs)
        titles.append(verb.title);
    return titles;
}

} // namespace

TEST(ClipboardPaletteSource, MakesOneRowPerEntryAsTheHistoryShowsIt)
{
    HistoryRowsRig rig;
    const QString gone = rig.folder.filePath(QStringLiteral("gone.txt"));
    const QString kept = rig.folder.filePath(QStringLiteral("report.pdf"));
    QFile(kept).open(QIODevice::WriteOnly);
    rig.record(Core::Payload::files({}));
    rig.record(Core::Payload::files({Core::PayloadFile{kept}, Core::PayloadFile{gone}}));
    rig.record(Core::Payload::image(Core::StoredImage{QStringLiteral("i.png"), 2048, 1920, 1080, QStringLiteral("d")}));
    rig.record(Core::Payload::text(QStringLiteral("  first line\nsecond")), std::nullopt);
    rig.service.togglePin(rig.service.entries().first().id);

    struct Expected {
        QString title;
        QString subtitle;
        QString symbol;
        QStringList verbs;
        std::optional<QString> largeText = {};
        std::optional<QUrl> preview = {};
    };
    const Expected expected[] = {
        {QStringLiteral("first line"), QStringLiteral("Pinned, 2 lines, 19 characters"), QStringLiteral("doc.on.clipboard"),
         {QStringLiteral("Large Type"), QStringLiteral("Save as Snippet\u2026")}, QStringLiteral("  first line\nsecond")},
        {QStringLiteral("Image, 1920 \u00D7 1080"), QStringLiteral("2 KB from Editor"), QStringLiteral("photo"), {}},
        {QStringLiteral("report.pdf and 1 more"), QStringLiteral("2 items, 1 missing from Editor"),
         QStringLiteral("doc.on.doc"), {QStringLiteral("Open")}, std::nullopt, QUrl::fromLocalFile(kept)},
        {QStringLiteral("No files"), QStringLiteral("0 items from Editor"), QStringLiteral("doc.on.doc"), {}},
    };
    const QList<Action> rows = rig.rows();
    ASSERT_EQ(rows.size(), std::size(expected));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Action& row = rows.at(i);
        const Expected& want = expected[i];
        SCOPED_TRACE(want.title.toStdString());
        EXPECT_EQ(row.id(), QStringLiteral("clipboard.entry.")
                              + rig.service.entries().at(i).id.toString(QUuid::WithoutBraces).toUpper());
        EXPECT_EQ(row.title(), want.title);
        EXPECT_EQ(row.subtitle(), want.subtitle);
        EXPECT_EQ(row.symbol(), want.symbol);
        EXPECT_EQ(titlesOf(row.more()), want.verbs);
        EXPECT_EQ(row.largeText(), want.largeText);
        EXPECT_EQ(row.previewURL(), want.preview);
        EXPECT_EQ(row.group(), QStringLiteral("Clipboard history"));
        EXPECT_TRUE(row.isSearchOnly() && row.needsFrontmostApp());
        EXPECT_FALSE(row.remembers() || row.matchesScatteredLetters());
        EXPECT_EQ(row.scoreOffset(), -150);
        ASSERT_TRUE(row.alternate());
        EXPECT_EQ(row.alternate()->title, QStringLiteral("Copy Without Pasting"));
    }
    EXPECT_EQ(rig.verbFiles, QList<QUrl>{QUrl::fromLocalFile(kept)});
}

TEST(ClipboardPaletteSource, IsFoundByWhatTheEntryHoldsUpTo2000Characters)
{
    HistoryRowsRig rig;
    rig.record(Core::Payload::image(Core::StoredImage{QStringLiteral("i.png"), 10, 1920, 1080, QStringLiteral("d")}));
    rig.record(Core::Payload::text(QStringLiteral("x ") + QString(2000, u'.') + QStringLiteral(" walrus")));
    rig.record(Core::Payload::files({Core::PayloadFile{QStringLiteral("/tmp/a/budget.ods")}}));
    struct Case {
        const char* query;
        qsizetype row; // -1: none
    };
    const Case cases[] = {{"budget", 0}, {"walrus", -1}, {"1920", 2}, {"1080", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        const QList<Action> found = rankedRows(rig.rows(), QString::fromUtf8(c.query));
        if (c.row < 0) {
            EXPECT_TRUE(found.isEmpty());
            continue;
        }
        ASSERT_FALSE(found.isEmpty());
        EXPECT_EQ(found.first().id(), rig.rowOf(c.row).id());
    }
}

TEST(ClipboardPaletteSource, GivesNoRowsWhileTheClipboardSectionIsOff)
{
    HistoryRowsRig rig;
    rig.record(Core::Payload::text(QStringLiteral("kept")));
    rig.sectionShown = false;
    EXPECT_TRUE(rig.rows().isEmpty());
    rig.sectionShown = true;
    EXPECT_EQ(rig.rows().size(), 1);
}

TEST(ClipboardPaletteSource, ReturnPastesAndTheAlternateOnlyCopiesWithoutANewEntry)
{
    HistoryRowsRig rig;
    rig.service.start();
    rig.record(Core::Payload::text(QStringLiteral("older")));
    rig.record(Core::Payload::text(QStringLiteral("newer")));
    rig.frontmost.bringForward(QStringLiteral("org.example.Editor"), {}, 7);

    rig.clock = rig.clock.addSecs(5);
    rig.rowOf(1).alternate()->run();
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("older"));
    rig.tick();
    EXPECT_EQ(rig.texts(), (QStringList{QStringLiteral("older"), QStringLiteral("newer")}));
    EXPECT_TRUE(rig.input.synthesised().empty());

    rig.clock = rig.clock.addSecs(5);
    rig.rowOf(1).run()();
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("newer"));
    rig.tick();
    EXPECT_EQ(rig.texts(), (QStringList{QStringLiteral("newer"), QStringLiteral("older")}));
    ASSERT_TRUE(eventually([&] { return rig.input.synthesised().size() == 2; }));
}

TEST(ClipboardPaletteSource, AnEntryWhoseImageIsGoneIsNeitherPastedNorMovedUp)
{
    HistoryRowsRig rig;
    rig.service.start();
    rig.record(Core::Payload::image(Core::StoredImage{QStringLiteral("gone.png"), 10, 4, 4, QStringLiteral("d")}));
    rig.record(Core::Payload::text(QStringLiteral("newer")));
    const QStringList before = rig.texts();
    rig.rowOf(1).run()();
    rig.rowOf(1).alternate()->run();
    rig.tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.texts(), before);
    EXPECT_TRUE(rig.input.synthesised().empty());
}

TEST(ClipboardPaletteSource, KeepsItsRowsUntilTheHistoryChanges)
{
    HistoryRowsRig rig;
    rig.record(Core::Payload::text(QStringLiteral("one")));
    rig.record(Core::Payload::files({Core::PayloadFile{rig.folder.filePath(QStringLiteral("later.txt"))}}));
    const QList<Action> first = rig.rows();
    EXPECT_EQ(first.at(0).subtitle(), QStringLiteral("1 item, missing from Editor"));

    // A file that appears shows at the next opening; the text row is kept.
    QFile(rig.folder.filePath(QStringLiteral("later.txt"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(rig.rows().at(0).subtitle(), QStringLiteral("1 item from Editor"));

    rig.service.togglePin(rig.service.entries().at(1).id);
    rig.record(Core::Payload::text(QStringLiteral("two")));
    ClipboardPaletteSource fresh(rig.service, rig.paster, rig.frontmost);
    fresh.setHooks({.sectionShown = {}, .fileVerbs = {}, .showLargeType = {}, .saveAsSnippet = {}});
    EXPECT_EQ(rig.rows(), fresh.rows({}));
    EXPECT_EQ(rig.rows().at(0).subtitle(), QStringLiteral("Pinned, 3 characters from Editor"));
}
