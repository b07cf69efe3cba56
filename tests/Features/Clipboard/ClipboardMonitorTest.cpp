#include "Features/Clipboard/ClipboardRig.h"

#include "Support/Eventually.h"
#include "Support/ImageBytes.h"

#include <QDir>
#include <QImage>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

using namespace Features::Clipboard;
using ClipboardTesting::ClipboardRig;
using Declared = Features::Clipboard::ClipboardSettings::Declared;


TEST(ClipboardMonitor, AppliesThePrivacyRules)
{
    struct Case {
        const char* name;
        std::function<void(ClipboardRig&)> copy;
        bool recorded;
        int blocked;
        // Whether the read went on past the types to the contents.
        bool fetched;
    };
    const QList<Case> cases{
        {"plain text", [](ClipboardRig& r) { r.pasteboard.writeText(QStringLiteral("hello")); }, true, 0, true},
        {"marked private", [](ClipboardRig& r) { r.pasteboard.writeText(QStringLiteral("hunter2"), true); }, false, 1, false},
        {"marked private, setting off",
         [](ClipboardRig& r) {
             r.store.setObject(Declared::ignoreConcealed.key, false);
             r.pasteboard.writeText(QStringLiteral("hunter2"), true);
         },
         true, 0, true},
        {"ignored application",
         [](ClipboardRig& r) {
             r.settings.setIgnoredDesktopIDs({QStringLiteral("org.keepassxc.KeePassXC")});
             r.frontmost.bringForward(QStringLiteral("org.keepassxc.KeePassXC"));
             r.pasteboard.writeText(QStringLiteral("hello"));
         },
         false, 1, false},
        {"secure input", [](ClipboardRig& r) {
             r.secureInput.setEnabled(true);
             r.pasteboard.writeText(QStringLiteral("hello"));
         }, false, 1, false},
        {"only white space", [](ClipboardRig& r) { r.pasteboard.writeText(QStringLiteral("  \n\t ")); }, false, 0, true},
        {"looks secret", [](ClipboardRig& r) { r.pasteboard.writeText(QStringLiteral("ghp_abcdefghijklmnop")); }, false, 1, true},
        {"looks secret, setting off",
         [](ClipboardRig& r) {
             r.store.setObject(Declared::ignoreSecretLooking.key, false);
             r.pasteboard.writeText(QStringLiteral("ghp_abcdefghijklmnop"));
         },
         true, 0, true},
        {"unsupported type only", [](ClipboardRig& r) { r.pasteboard.setData(QStringLiteral("application/x-thing"), "x"); }, false, 0, true},
        // A huge copy would stay in memory and in the history file, rewritten whole at each copy.
        {"text at the length limit",
         [](ClipboardRig& r) { r.pasteboard.writeText(QString(ClipboardMonitor::longestText, u'a')); }, true, 0, true},
        {"text over the length limit",
         [](ClipboardRig& r) { r.pasteboard.writeText(QString(ClipboardMonitor::longestText + 1, u'a')); }, false, 0,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipboardRig rig;
        rig.service.start();
        c.copy(rig);
        rig.tick();
        EXPECT_EQ(rig.service.entries().size(), c.recorded ? 1 : 0);
        EXPECT_EQ(rig.service.blockedCount(), c.blocked);
        EXPECT_EQ(rig.pasteboard.contentReads(), c.fetched ? 1 : 0);
    }
}

// The cleaned link goes back to the clipboard as our own write, so it is
// not taken again as a second copy; paused, a copy is left as it is.
TEST(ClipboardMonitor, PutsACopiedLinkBackWithoutItsTrackingWhereAsked)
{
    const QString tracked = QStringLiteral("https://example.com/a?id=7&utm_source=x");
    const QString clean = QStringLiteral("https://example.com/a?id=7");
    struct Case {
        const char* name;
        bool cleans;
        bool paused;
        QString onClipboard;
        QStringList recorded;
    };
    const Case cases[]{
        {"asked", true, false, clean, {clean}},
        {"not asked", false, false, tracked, {tracked}},
        {"paused", true, true, tracked, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipboardRig rig;
        rig.store.setObject(Declared::cleansTrackingParameters.key, c.cleans);
        rig.service.start();
        rig.service.setPaused(c.paused);
        rig.pasteboard.writeText(tracked);
        rig.tick();
        rig.tick();
        EXPECT_EQ(rig.pasteboard.text(), c.onClipboard);
        EXPECT_EQ(rig.texts(), c.recorded);
        EXPECT_EQ(rig.pasteboard.contentReads(), 1);
    }
}

TEST(ClipboardMonitor, AChangeThePasteboardTellsIsReadWithoutWaitingForATick)
{
    ClipboardRig rig;
    rig.store.setObject(Declared::pollInterval.key, 5.0);
    rig.service.start();
    rig.pasteboard.writeText(QStringLiteral("told"));
    emit rig.pasteboard.changed();
    EXPECT_TRUE(eventually([&] { return rig.service.entries().size() == 1; }, 2000));

    rig.service.stop();
    rig.pasteboard.writeText(QStringLiteral("while stopped"));
    emit rig.pasteboard.changed();
    QCoreApplication::processEvents();
    EXPECT_FALSE(rig.monitor.isReading());
    EXPECT_EQ(rig.texts(), QStringList{QStringLiteral("told")});
}

TEST(ClipboardMonitor, APrivateOrPausedImageNeverStaysInTheFolder)
{
    ClipboardRig rig;
    rig.service.start();
    rig.pasteboard.writeImage(encodedImage(QImage(4, 3, QImage::Format_RGB32), "PNG"));
    rig.pasteboard.setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
    rig.tick();
    EXPECT_TRUE(rig.service.entries().isEmpty());
    EXPECT_EQ(rig.imageFiles(), 0);

    // Secure input switched on while the image was read: the saved file goes.
    rig.secureInput.setEnabled(true);
    rig.store.setObject(Declared::ignoreDuringSecureInput.key, false);
    rig.pasteboard.writeImage(encodedImage(QImage(5, 3, QImage::Format_RGB32), "PNG"));
    rig.monitor.poll();
    rig.store.setObject(Declared::ignoreDuringSecureInput.key, true);
    ASSERT_TRUE(eventually([&] { return !rig.monitor.isReading(); }));
    EXPECT_TRUE(rig.service.entries().isEmpty());
    EXPECT_EQ(rig.imageFiles(), 0);

    rig.secureInput.setEnabled(false);
    // Paused, an image copied leaves no file behind.
    rig.service.setPaused(true);
    rig.pasteboard.writeImage(encodedImage(QImage(7, 3, QImage::Format_RGB32), "PNG"));
    rig.tick();
    EXPECT_TRUE(rig.service.entries().isEmpty());
    EXPECT_EQ(rig.imageFiles(), 0);
    rig.service.setPaused(false);

    rig.pasteboard.writeImage(encodedImage(QImage(6, 3, QImage::Format_RGB32), "PNG"));
    rig.tick();
    ASSERT_EQ(rig.service.entries().size(), 1);
    EXPECT_EQ(rig.service.entries().first().preview(), QStringLiteral("Image, 6 \u00D7 3"));
    EXPECT_EQ(rig.imageFiles(), 1);
}

// "Screenshot an area and copy it" hands over the picture with the
// temporary file it was saved to: the history keeps the picture.
TEST(ClipboardMonitor, ACaptureCopiedWithItsFileIsKeptAsItsPicture)
{
    ClipboardRig rig;
    rig.service.start();
    const QString capture = rig.folder.filePath(QStringLiteral("capture-6E8D0F99-424B-4871-A957-0C5727F0A1B2.png"));
    rig.pasteboard.restore({{{QStringLiteral("image/png"), encodedImage(QImage(8, 5, QImage::Format_RGB32), "PNG")},
                             {QStringLiteral("text/uri-list"), QUrl::fromLocalFile(capture).toEncoded() + "\r\n"}}});
    rig.tick();
    ASSERT_EQ(rig.service.entries().size(), 1);
    const ClipboardEntry& entry = rig.service.entries().first();
    EXPECT_EQ(entry.payload.kind(), Core::Payload::Kind::image);
    EXPECT_EQ(entry.preview(), QStringLiteral("Image, 8 \u00D7 5"));
    EXPECT_EQ(rig.imageFiles(), 1);
}

TEST(ClipboardMonitor, TakesOnlyChangesMadeWhileRunning)
{
    ClipboardRig rig;
    rig.pasteboard.writeText(QStringLiteral("before"));
    rig.service.start();
    rig.tick();
    EXPECT_TRUE(rig.service.entries().isEmpty());

    // Two copies within one tick: the later one.
    rig.pasteboard.writeText(QStringLiteral("first"));
    rig.pasteboard.writeText(QStringLiteral("second"));
    rig.tick();
    EXPECT_EQ(rig.texts(), QStringList{QStringLiteral("second")});

    // Our own write, announced: not taken; another copy after it is.
    rig.pasteboard.writeText(QStringLiteral("ours"));
    rig.monitor.setLastChangeCount(rig.pasteboard.changeCount());
    rig.tick();
    EXPECT_EQ(rig.service.entries().size(), 1);
    rig.pasteboard.writeText(QStringLiteral("theirs"));
    rig.tick();
    EXPECT_EQ(rig.texts(), (QStringList{QStringLiteral("theirs"), QStringLiteral("second")}));
}

// A pasteboard that tells each change is looked at on no timer: a change
// told while a read is under way is looked at once that read is done.
TEST(ClipboardMonitor, AChangeToldDuringAReadIsReadAfterIt)
{
    ClipboardRig rig;
    rig.pasteboard.setAnnouncesChanges(true);
    rig.store.setObject(Declared::pollInterval.key, 5.0);
    rig.service.start();
    QSemaphore held;
    rig.pasteboard.setBeforeRead([&] { held.acquire(); });
    rig.pasteboard.writeText(QStringLiteral("first"));
    emit rig.pasteboard.changed();
    ASSERT_TRUE(eventually([&] { return rig.monitor.isReading(); }));
    rig.pasteboard.writeText(QStringLiteral("second"));
    emit rig.pasteboard.changed();
    // Looked at now, while the first read is held.
    QCoreApplication::processEvents();
    ASSERT_TRUE(rig.monitor.isReading());
    rig.pasteboard.setBeforeRead({});
    held.release();
    // The held read found the second copy already; it is read once more,
    // for the change told meanwhile, and kept once.
    EXPECT_TRUE(eventually([&] { return rig.pasteboard.contentReads() == 2 && !rig.monitor.isReading(); }, 2000));
    EXPECT_EQ(rig.texts(), QStringList{QStringLiteral("second")});
}

TEST(ClipboardMonitor, AbandonsAStuckReadAndDropsResultsOfOldReads)
{
    ClipboardRig rig;
    rig.monitor.setReadTimeout(30);
    rig.service.start();
    QSemaphore stuck;
    rig.pasteboard.setBeforeRead([&] { stuck.acquire(); });
    rig.pasteboard.writeText(QStringLiteral("hung"));
    rig.monitor.poll();
    EXPECT_TRUE(rig.monitor.isReading());
    ASSERT_TRUE(eventually([&] { return !rig.monitor.isReading(); }));

    // The next copy is read behind the stuck one; the stuck one's result is dropped.
    rig.pasteboard.setBeforeRead({});
    rig.monitor.setReadTimeout(5000);
    rig.pasteboard.writeText(QStringLiteral("next"));
    rig.monitor.poll();
    stuck.release();
    ASSERT_TRUE(eventually([&] { return !rig.monitor.isReading(); }));
    EXPECT_EQ(rig.texts(), QStringList{QStringLiteral("next")});

    // Stop while a read is under way, then start: the old result is dropped.
    rig.pasteboard.setBeforeRead([&] { stuck.acquire(); });
    rig.pasteboard.writeText(QStringLiteral("stopped"));
    rig.monitor.poll();
    rig.service.stop();
    rig.service.start();
    // Unhook before releasing: a later read waiting with no permit left
    // would never end.
    rig.pasteboard.setBeforeRead({});
    stuck.release();
    QCoreApplication::processEvents();
    ASSERT_TRUE(eventually([&] { return !rig.monitor.isReading(); }));
    rig.history.flush();
    EXPECT_EQ(rig.texts(), QStringList{QStringLiteral("next")});
}

TEST(ClipboardHistoryService, FoldsRepeatsPinsAndTrims)
{
    ClipboardRig rig;
    auto copy = [&](const QString& text, const QString& app = QStringLiteral("org.example.A")) {
        rig.clock = rig.clock.addSecs(1);
        rig.service.record(ClipboardCapture{Core::Payload::text(text), app, app});
    };
    copy(QStringLiteral("a"));
    copy(QStringLiteral("b"));
    const ClipboardEntry first = rig.service.entries().last();
    copy(QStringLiteral("a"), QStringLiteral("org.example.B"));
    ASSERT_EQ(rig.texts(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    const ClipboardEntry again = rig.service.entries().first();
    EXPECT_EQ(again.id, first.id);
    EXPECT_EQ(again.createdAt, first.createdAt);
    EXPECT_EQ(again.sourceDesktopID, QStringLiteral("org.example.A"));
    EXPECT_EQ(again.lastUsedAt, rig.clock);

    // Precomposed and decomposed accents are one copy.
    copy(QStringLiteral("caf\u00E9"));
    copy(QStringLiteral("cafe\u0301"));
    EXPECT_EQ(rig.service.entries().size(), 3);

    rig.service.togglePin(rig.service.entries().last().id); // "b"
    EXPECT_EQ(rig.texts().first(), QStringLiteral("b"));
    rig.store.setObject(Declared::maxEntries.key, qint64(1));
    copy(QStringLiteral("c"));
    EXPECT_EQ(rig.texts(), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));

    // Unpinning goes over the limit until the next trim.
    rig.service.togglePin(rig.service.entries().first().id);
    EXPECT_EQ(rig.service.entries().size(), 2);
    rig.service.applyEntryLimit();
    EXPECT_EQ(rig.texts(), QStringList{QStringLiteral("c")});

    EXPECT_EQ(rig.service.matching(QStringLiteral("  ")).size(), 1);
    EXPECT_EQ(rig.service.matching(QStringLiteral(" c\t")).size(), 1);
    EXPECT_TRUE(rig.service.matching(QStringLiteral("zzz")).isEmpty());

    rig.history.flush();
    ClipboardStore reread(rig.folder.path(), ClipboardImageStore(rig.imageFolder));
    EXPECT_EQ(reread.load().size(), 1);
}

TEST(ClipboardHistoryService, SearchFindsEachEntryOnceInOrderAndNeverAcrossTwo)
{
    ClipboardRig rig;
    const QStringList texts{QStringLiteral("ab"), QStringLiteral("cd ab ab"), QStringLiteral("Na\u00EFve R\u00C9SUM\u00C9"),
                            QString::fromUtf16(u"x\0y", 3), QStringLiteral("\u65E5\u672C\u8A9E")};
    for (const QString& text : texts) {
        rig.clock = rig.clock.addSecs(1);
        rig.service.record(ClipboardCapture{Core::Payload::text(text), QStringLiteral("a"), QStringLiteral("a")});
    }
    const auto textsOf = [](const ClipboardMatches& matches) {
        QStringList matched;
        for (const ClipboardEntry& entry : matches)
            matched << *entry.payload.textValue();
        return matched;
    };
    const auto found = [&](const QString& query) { return textsOf(rig.service.matching(query)); };
    const struct {
        QString query;
        QStringList expected;
    } cases[]{
        {QStringLiteral("ab"), {texts[1], texts[0]}},
        {QStringLiteral("resume"), {texts[2]}},
        {QStringLiteral("\u672C\u8A9E"), {texts[4]}},
        {QStringLiteral("bc"), {}},
        // Only across two entries' texts, newest first: "…ab ab" then "ab",
        // "x\0y" then "naive…".
        {QStringLiteral("ba"), {}},
        {QStringLiteral("yn"), {}},
        {QString::fromUtf16(u"b\0c", 3), {}},
        {QString::fromUtf16(u"x\0y", 3), {texts[3]}},
        {QStringLiteral("y"), {texts[3]}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(found(test.query), test.expected) << test.query.toStdString();

    // Typed key by key, each search starts from the one before: a longer
    // query among its matches, a different one over the whole history.
    ClipboardMatches typed;
    for (const QString& query : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("b"), QStringLiteral("bc")}) {
        typed = rig.service.matching(query, typed);
        EXPECT_EQ(textsOf(typed), found(query)) << query.toStdString();
    }
    typed = rig.service.matching(QStringLiteral("a"));
    rig.clock = rig.clock.addSecs(1);
    rig.service.record(ClipboardCapture{Core::Payload::text(QStringLiteral("zab")), QStringLiteral("a"), QStringLiteral("a")});
    EXPECT_EQ(textsOf(rig.service.matching(QStringLiteral("ab"), typed)).value(0), QStringLiteral("zab"))
        << "a copy taken between two keystrokes is searched too";
}

TEST(ClipboardHistoryService, EntryLimitDefaultsAndClamps)
{
    struct Case {
        std::optional<qint64> stored;
        int limit;
    };
    for (const Case& c : {Case{std::nullopt, 200}, Case{0, 200}, Case{5000, 2000}, Case{1, 1}, Case{1999, 1999}}) {
        ClipboardRig rig;
        if (c.stored)
            rig.store.setObject(Declared::maxEntries.key, *c.stored);
        EXPECT_EQ(rig.settings.maxEntries(), c.limit);
    }
    QList<ClipboardEntry> entries;
    for (int i = 0; i < 201; ++i) {
        ClipboardEntry entry;
        entry.id = QUuid::createUuid();
        entry.payload = Core::Payload::text(QString::number(i));
        entry.lastUsedAt = QDateTime::fromSecsSinceEpoch(i);
        entries.append(entry);
    }
    ClipboardHistoryService::trimToLimit(entries, 200);
    EXPECT_EQ(entries.size(), 200);
    EXPECT_EQ(*entries.last().payload.textValue(), QStringLiteral("1"));
}

TEST(ClipboardHistoryService, PausedCopiesAndRetention)
{
    ClipboardRig rig;
    rig.service.start();
    rig.service.setPaused(true);
    rig.pasteboard.writeText(QStringLiteral("during the pause"));
    rig.tick();
    rig.pasteboard.writeText(QStringLiteral("hunter2"), true);
    rig.tick();
    EXPECT_TRUE(rig.service.entries().isEmpty());
    EXPECT_EQ(rig.service.blockedCount(), 1);
    rig.service.setPaused(false);

    rig.service.record(ClipboardCapture{Core::Payload::text(QStringLiteral("old")), {}, {}});
    rig.clock = rig.clock.addDays(8);
    rig.store.setObject(Declared::retentionDays.key, qint64(14));
    rig.service.applyRetention(rig.clock);
    EXPECT_EQ(rig.service.entries().size(), 1);
    rig.store.setObject(Declared::retentionDays.key, qint64(7));
    rig.service.applyRetention(rig.clock);
    EXPECT_TRUE(rig.service.entries().isEmpty());
}

// The source is who holds the copy where the desktop tells; the application
// in front stands in only where it does not. An ignored holder is refused
// before anything is read.
TEST(ClipboardMonitor, NamesTheCopysHolderAndRefusesAnIgnoredOneUnread)
{
    const Platform::AppIdentity keepass{QStringLiteral("org.keepassxc.KeePassXC"), QStringLiteral("KeePassXC")};
    struct Case {
        const char* name;
        std::optional<Platform::PasteboardHolder> holder;
        std::optional<QString> source;
        bool recorded;
    };
    const Case cases[] = {
        {"written by us", Platform::PasteboardHolder{true, std::nullopt}, QCoreApplication::applicationName(), true},
        {"a window that names nothing", Platform::PasteboardHolder{false, std::nullopt}, QStringLiteral("another program"),
         true},
        {"an ignored holder", Platform::PasteboardHolder{false, keepass}, std::nullopt, false},
        {"the desktop does not tell", std::nullopt, QStringLiteral("Editor"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipboardRig rig;
        rig.settings.setIgnoredDesktopIDs({keepass.id});
        rig.frontmost.bringForward(QStringLiteral("org.example.Editor"), QStringLiteral("Editor"));
        rig.service.start();
        rig.pasteboard.setHolder(c.holder);
        rig.pasteboard.writeText(QStringLiteral("hello"));
        rig.tick();
        ASSERT_EQ(rig.service.entries().size(), c.recorded ? 1 : 0);
        EXPECT_EQ(rig.pasteboard.contentReads(), c.recorded ? 1 : 0);
        if (c.recorded) {
            EXPECT_EQ(rig.service.entries().first().sourceAppName, c.source);
        }
    }
}
