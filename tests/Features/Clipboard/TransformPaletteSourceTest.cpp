#include "Features/Clipboard/TransformPaletteSource.h"

#include "Features/Clipboard/ClipboardRig.h"
#include "Features/Clipboard/ClipboardTransform.h"

#include "Support/Eventually.h"
#include "Support/ImageBytes.h"
#include "Support/RankedRows.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace Features::Clipboard;
using ClipboardTesting::ClipboardRig;

namespace {

QList<Shell::Action> transformRowsOf(ClipboardRig& rig)
{
    return TransformPaletteSource::rows(
        [&rig](const ClipboardTransform& transform) { rig.service.transformPasteboard(transform); });
}

} // namespace

TEST(TransformPaletteSource, SeventeenRowsAndOnlyTheIdentifierCasesAnswerToRename)
{
    ClipboardRig rig;
    const QList<Shell::Action> rows = transformRowsOf(rig);
    ASSERT_EQ(rows.size(), 17);
    EXPECT_EQ(rows.first().id(), QStringLiteral("clipboard.transform.formatJSON"));
    EXPECT_EQ(rows.last().id(), QStringLiteral("clipboard.transform.slug"));
    EXPECT_EQ(rows.last().title(), QStringLiteral("URL slug"));
    for (const Shell::Action& row : rows) {
        EXPECT_EQ(row.subtitle(), QStringLiteral("Change what is on the clipboard"));
        EXPECT_EQ(row.group(), QStringLiteral("Clipboard"));
    }
    const struct {
        const char* query;
        QStringList ids;
    } cases[] = {
        {"rename",
         {"clipboard.transform.camelCase", "clipboard.transform.pascalCase", "clipboard.transform.snakeCase",
          "clipboard.transform.kebabCase", "clipboard.transform.constantCase", "clipboard.transform.slug"}},
        {"snake case", {"clipboard.transform.snakeCase"}},
        {"slug case", {"clipboard.transform.slug"}},
    };
    for (const auto& c : cases) {
        QStringList found;
        for (const Shell::Action& row : rankedRows(rows, QString::fromUtf8(c.query)))
            found.append(row.id());
        std::sort(found.begin(), found.end());
        QStringList wanted = c.ids;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(found, wanted) << c.query;
    }
}

TEST(TransformPaletteSource, ARowRewritesTheClipboardOrLeavesItAndSaysWhy)
{
    const auto rowFor = [](const QList<Shell::Action>& rows, const char* id) {
        for (const Shell::Action& row : rows)
            if (row.id() == QLatin1String(id))
                return row;
        ADD_FAILURE() << id;
        return rows.first();
    };
    {
        ClipboardRig rig;
        rig.service.start();
        rig.pasteboard.writeText(QStringLiteral("Hello World"));
        rowFor(transformRowsOf(rig), "clipboard.transform.snakeCase").run()();
        EXPECT_TRUE(eventually([&] { return rig.pasteboard.text() == QStringLiteral("hello_world"); }));
        rig.pasteboard.writeText(QStringLiteral("quiet"));
        rowFor(transformRowsOf(rig), "clipboard.transform.lowercase").run()();
        EXPECT_TRUE(eventually([&] {
            return rig.service.lastTransformFailure()
                == QStringLiteral("Nothing to change: Lowercase would leave it as it is");
        }));
    }
    {
        // Only a picture on the clipboard: it stays there.
        ClipboardRig rig;
        rig.service.start();
        const QByteArray picture = encodedImage(QImage(2, 2, QImage::Format_RGB32), "PNG");
        rig.pasteboard.writeImage(picture);
        const qint64 before = rig.pasteboard.changeCount();
        rowFor(transformRowsOf(rig), "clipboard.transform.uppercase").run()();
        EXPECT_TRUE(eventually(
            [&] { return rig.service.lastTransformFailure() == QStringLiteral("There is no text on the clipboard"); }));
        EXPECT_EQ(rig.pasteboard.changeCount(), before);
    }
}
