#include "Features/Clipboard/ClipboardHistoryFile.h"
#include "Features/Clipboard/ClipboardRig.h"
#include "Features/Clipboard/ClipboardTransform.h"

#include "Support/ImageBytes.h"

#include <QFile>
#include <QImage>

#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Features::Clipboard;
using ClipboardTesting::ClipboardRig;
using Kind = ClipboardTransform::Kind;

TEST(ClipboardHistoryService, TransformsTheClipboardOrSaysWhyNot)
{
    struct Case {
        Kind transform;
        QString text;
        std::optional<QString> result;  // the new clipboard text
        QString failure;
    };
    const Case cases[] = {
        {Kind::uppercase, QStringLiteral("shout"), QStringLiteral("SHOUT"), {}},
        {Kind::uppercase, QStringLiteral("LOUD"), {}, QStringLiteral("Nothing to change: Uppercase would leave it as it is")},
        {Kind::lowercase, QStringLiteral("quiet"), {}, QStringLiteral("Nothing to change: Lowercase would leave it as it is")},
        {Kind::formatJSON, QStringLiteral(R"({"a":1,})"), {}, QStringLiteral("Expected a key in quotes at line 1, column 8")},
        {Kind::urlDecode, QStringLiteral("100%zz"), {}, QStringLiteral("That is not valid percent encoding")},
        {Kind::base64Decode, QStringLiteral("////"), {}, QStringLiteral("That is not valid Base64 text")},
        {Kind::camelCase, QStringLiteral("?!"), {}, QStringLiteral("There are no letters or digits in that")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ClipboardRig rig;
        rig.service.start();
        rig.pasteboard.writeText(c.text);
        rig.monitor.setLastChangeCount(rig.pasteboard.changeCount());
        rig.service.setLastTransformFailure(QStringLiteral("an earlier failure"));
        std::optional<bool> changed;
        rig.service.transformPasteboard(c.transform, [&](bool told) { changed = told; });
        ASSERT_TRUE(eventually([&] { return changed.has_value(); }));
        EXPECT_EQ(changed, c.result.has_value());
        EXPECT_EQ(rig.pasteboard.text(), c.result.value_or(c.text));
        EXPECT_EQ(rig.service.lastTransformFailure(),
                  c.failure.isEmpty() ? std::nullopt : std::optional<QString>(c.failure));
        // The rewritten text is a copy of its own; a failure records nothing.
        rig.tick();
        EXPECT_EQ(rig.texts(), c.result ? QStringList{*c.result} : QStringList{});
    }
}

TEST(ClipboardHistoryService, TransformNeedsTextOnTheClipboard)
{
    ClipboardRig rig;
    for (const auto& put : std::initializer_list<std::function<void()>>{
             [&] { rig.pasteboard.writeImage(encodedImage(QImage(2, 2, QImage::Format_RGB32), "PNG")); },
             [&] { rig.pasteboard.writeText(QString()); },
             [&] { rig.pasteboard.clear(); }}) {
        put();
        const qint64 before = rig.pasteboard.changeCount();
        std::optional<bool> changed;
        rig.service.transformPasteboard(Kind::uppercase, [&](bool told) { changed = told; });
        ASSERT_TRUE(eventually([&] { return changed.has_value(); }));
        EXPECT_FALSE(*changed);
        EXPECT_EQ(rig.service.lastTransformFailure(), QStringLiteral("There is no text on the clipboard"));
        EXPECT_EQ(rig.pasteboard.changeCount(), before);
    }
}

// The stored history is decoded off the GUI thread, which goes on from the
// service's construction with nothing loaded yet; copies taken meanwhile
// join it (a repeat folds into its stored entry) and both are saved.
TEST(ClipboardHistoryService, TakesCopiesWhileTheStoredHistoryLoads)
{
    ClipboardRig rig;
    QTemporaryDir folder;
    const QDateTime stored(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc());
    QList<ClipboardEntry> entries;
    for (int i = 0; i < 12; ++i) {
        ClipboardEntry entry;
        entry.id = QUuid::createUuid();
        entry.payload = Core::Payload::text(i == 0 ? QStringLiteral("copied before") : QString(8, QChar(u'a' + i)));
        entry.createdAt = entry.lastUsedAt = stored.addSecs(i);
        entries.append(entry);
    }
    {
        QFile file(folder.filePath(QStringLiteral("clipboard-history.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ClipboardHistoryFile::encode(entries));
    }
    const QString images = folder.filePath(QStringLiteral("clipboard-images"));
    ClipboardStore store(folder.path(), ClipboardImageStore(images));
    ClipboardMonitor monitor(rig.pasteboard, rig.frontmost, rig.secureInput, rig.settings, ClipboardImageStore(images),
                             {});
    ClipboardHistoryService service(store, monitor, rig.settings, [&] { return rig.clock; });
    ASSERT_FALSE(service.isLoaded());
    for (const QString& text : {QStringLiteral("copied during the load"), QStringLiteral("copied before")})
        service.record(ClipboardCapture{Core::Payload::text(text), {}, {}});

    ASSERT_TRUE(eventually([&] { return service.isLoaded(); }));

    ASSERT_EQ(service.entries().size(), 13);
    EXPECT_EQ(*service.entries().at(0).payload.textValue(), QStringLiteral("copied before"));
    EXPECT_EQ(service.entries().at(0).id, entries.at(0).id);
    EXPECT_EQ(*service.entries().at(1).payload.textValue(), QStringLiteral("copied during the load"));
    store.flush();
    QFile file(store.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto saved = ClipboardHistoryFile::decode(file.readAll());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), 13);
}
