#include "Features/Palette/Answers/DevTool.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Rows/Typed/DevToolPaletteSource.h"
#include "Features/Palette/Rows/Typed/GeneratorPaletteSource.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Random/Fake/FakeRandomSource.h"
#include "Support/Eventually.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using Features::Palette::ActionCatalogue;
using Features::Palette::DevToolPaletteSource;
using Features::Palette::GeneratorPaletteSource;
using Features::Palette::RowClipboard;
using Shell::Action;

namespace {

// The two typed answers that digest the copied text, over one clipboard.
struct DigestRig {
    Platform::Fake::FakeRandomSource random;
    Platform::Fake::FakePasteboard pasteboard;
    GeneratorPaletteSource generators{{.random = random, .clipboard = RowClipboard(pasteboard)}};
    DevToolPaletteSource devTools{{.random = random, .clipboard = RowClipboard(pasteboard)}};
    ActionCatalogue catalogue;

    DigestRig()
    {
        catalogue.add(generators.requestStep());
        catalogue.add(generators);
        catalogue.add(devTools);
    }

    // The rows as the palette shows them: the typed answer's, else the live
    // ones once they came. None when nothing came.
    std::optional<QList<Action>> shown(const QString& query)
    {
        const QList<Action> atOnce = catalogue.commands(query);
        if (!atOnce.isEmpty())
            return atOnce;
        EXPECT_TRUE(catalogue.fallback(query).isEmpty()) << "no web search while the text is read";
        auto delivered = std::make_shared<std::optional<QList<Action>>>();
        catalogue.live(query, [delivered](const QList<Action>& rows) {
            if (!rows.isEmpty())
                *delivered = rows;
        });
        if (!eventually([&] { return delivered->has_value(); }))
            return std::nullopt;
        EXPECT_TRUE(catalogue.commands(query).isEmpty()) << "the row came live and only so";
        return *delivered;
    }
};

QString sha256(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString sha512(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha512).toHex());
}

} // namespace

// The digest rows have the copied text however it is offered: a short one at
// once, a long one or one marked private read when asked, off the GUI
// thread; "Nothing is copied" only where no text is.
TEST(CopiedTextDigest, EveryCopiedTextHasItsDigestAndOnlyNoTextIsNothing)
{
    const QString longText = QString(Platform::PasteboardOffer::longestText + 1, u'x');
    const struct {
        const char* name;
        std::function<void(Platform::Fake::FakePasteboard&)> copy;
        std::optional<QString> text; // none: nothing is copied
    } cases[] = {
        {"a short text", [](auto& pasteboard) { pasteboard.writeText(QStringLiteral("hello")); }, QStringLiteral("hello")},
        {"a text longer than the offer keeps", [&](auto& pasteboard) { pasteboard.writeText(longText); }, longText},
        {"a password manager's copy", [](auto& pasteboard) { pasteboard.writeText(QStringLiteral("hunter2"), true); },
         QStringLiteral("hunter2")},
        {"a picture", [](auto& pasteboard) { pasteboard.writeImage("\x89PNG"); }, std::nullopt},
        {"nothing at all", [](auto& pasteboard) { pasteboard.clear(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DigestRig rig;
        c.copy(rig.pasteboard);
        const std::optional<QList<Action>> developer = rig.shown(QStringLiteral("sha256"));
        const std::optional<QList<Action>> generated = rig.shown(QStringLiteral("sha512"));
        ASSERT_TRUE(developer && generated);
        ASSERT_EQ(developer->size(), 1);
        ASSERT_EQ(generated->size(), 1);
        if (!c.text) {
            EXPECT_EQ(developer->at(0).requirement(), QStringLiteral("Nothing is copied"));
            EXPECT_EQ(generated->at(0).requirement(), QStringLiteral("Nothing is copied"));
            continue;
        }
        EXPECT_EQ(developer->at(0).title(), sha256(*c.text));
        EXPECT_EQ(developer->at(0).subtitle(), QStringLiteral("SHA-256 of the copied text, %1 characters   Return copies it")
                                                   .arg(c.text->size()));
        EXPECT_EQ(generated->at(0).title(), sha512(*c.text));
        EXPECT_FALSE(developer->at(0).requirement());
    }
}

// A clipboard owner that does not answer holds nobody: the row comes once
// it answers, and a query typed meanwhile is what gets it.
TEST(CopiedTextDigest, ASilentOwnerHoldsNobodyAndTheLatestQueryGetsTheRow)
{
    DigestRig rig;
    const QString longText = QString(Platform::PasteboardOffer::longestText + 1, u'y');
    rig.pasteboard.writeText(longText);
    auto answer = std::make_shared<QSemaphore>();
    std::atomic<bool> asked = false;
    rig.pasteboard.setBeforeRead([answer, &asked] {
        asked = true;
        answer->acquire();
    });
    QList<QList<Action>> delivered;
    const auto deliver = [&delivered](const QList<Action>& rows) { delivered.append(rows); };
    EXPECT_TRUE(rig.catalogue.commands(QStringLiteral("sha1")).isEmpty());
    rig.catalogue.live(QStringLiteral("sha1"), deliver);
    EXPECT_TRUE(rig.catalogue.commands(QStringLiteral("md5")).isEmpty());
    rig.catalogue.live(QStringLiteral("md5"), deliver);
    ASSERT_TRUE(eventually([&] { return asked.load(); }));
    answer->release();
    rig.pasteboard.setBeforeRead({});
    ASSERT_TRUE(eventually([&] { return !delivered.isEmpty() && !delivered.last().isEmpty(); }));
    EXPECT_EQ(delivered.last().size(), 1);
    EXPECT_EQ(delivered.last().at(0).title(),
              Features::Palette::DevTool::digest(Features::Palette::DevTool::HashKind::md5, longText));
}
