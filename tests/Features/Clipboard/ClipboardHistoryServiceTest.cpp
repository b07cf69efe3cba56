#include "Features/Clipboard/ClipboardRig.h"
#include "Features/Clipboard/ClipboardTransform.h"

#include "Support/ImageBytes.h"

#include <QImage>

#include <gtest/gtest.h>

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
        EXPECT_EQ(rig.service.transformPasteboard(c.transform), c.result.has_value());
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
        EXPECT_FALSE(rig.service.transformPasteboard(Kind::uppercase));
        EXPECT_EQ(rig.service.lastTransformFailure(), QStringLiteral("There is no text on the clipboard"));
        EXPECT_EQ(rig.pasteboard.changeCount(), before);
    }
}
