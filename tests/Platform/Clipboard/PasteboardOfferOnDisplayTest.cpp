#include "Platform/Clipboard/LinuxPasteboard.h"

#include "Support/ClipboardOwnerClient.h"
#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <future>

using Platform::PasteboardOffer;

// What another program offers is learnt off the GUI thread over a connection
// of our own, as the pasteboard is made and at each change: the types and the
// copied files. Its text is asked for by nobody for the offer: the offer
// keeps the one a read of that change took (the history's), unless it is
// marked private or long, so a copy is handed over once. An owner that never
// answers costs the GUI thread nothing when it asks.
TEST(PasteboardOfferOnDisplay, IsLearntOffTheGuiThreadWhateverTheOwnerDoes)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    const QByteArray longText(PasteboardOffer::longestText + 1, 'a');
    const struct {
        const char* name;
        QList<std::pair<QByteArray, QByteArray>> copied;
        bool silent;
        PasteboardOffer offer;
        std::optional<QString> textOnceRead;
    } cases[] = {
        {"a picture with a caption",
         {{"image/png", "\x89PNG"}, {"UTF8_STRING", "caption"}},
         false,
         {{"image/png", "text/plain"}, {}, std::nullopt},
         QStringLiteral("caption")},
        {"copied files",
         {{"text/uri-list", "file:///home/bob/a%20plan.pdf\r\nhttps://example.org/\r\n"}},
         false,
         {{"text/uri-list"}, {"/home/bob/a plan.pdf"}, std::nullopt},
         std::nullopt},
        {"a password manager's copy",
         {{"UTF8_STRING", "hunter2"}, {"x-kde-passwordManagerHint", "secret"}},
         false,
         {{"text/plain", "x-kde-passwordManagerHint"}, {}, std::nullopt},
         std::nullopt},
        {"a long text", {{"UTF8_STRING", longText}}, false, {{"text/plain"}, {}, std::nullopt}, std::nullopt},
        {"an owner that never answers", {{"image/png", "\x89PNG"}}, true, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClipboardOwnerClient owner(display.name());
        owner.copyAs(c.copied);
        if (c.silent)
            owner.stopAnswering();
        owner.serveInBackground();
        const Platform::Linux::LinuxPasteboard pasteboard(2000, Platform::Linux::LinuxPasteboard::Source::clipboard,
                                                          display.name());
        if (c.silent) {
            EXPECT_EQ(pasteboard.offer(), c.offer);
            continue;
        }
        EXPECT_TRUE(eventually([&] { return pasteboard.offer() == c.offer; }))
            << pasteboard.offer().types.join(u' ').toStdString();
        const qint64 learnt = owner.sent();
        // A reader of the contents, as the history's is, on a queue.
        const std::optional<QString> read = std::async(std::launch::async, [&] { return pasteboard.text(); }).get();
        EXPECT_EQ(pasteboard.offer().text, c.textOnceRead);
        if (read && c.textOnceRead) {
            EXPECT_EQ(owner.sent() - learnt, read->toUtf8().size()) << "the text was handed over once";
        }
    }
}
