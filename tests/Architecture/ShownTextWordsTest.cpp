#include "Architecture/ShownTextWords.h"
#include "Support/BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using Architecture::ShownTextWords;

namespace {

// Stored values that keep the other platform's words: settings raw values
// and identifiers read back from files. They are never shown.
const QSet<QString> storedIds{
    QStringLiteral("Apps and Dock"), // the settings pane's raw value
};

} // namespace

TEST(ShownTextWords, ReadsLiteralsOutsideComments)
{
    const QString source = QStringLiteral(R"source(// "Finder" in a comment
/* "macOS" in another */
const char c = '"';
const int big = 1'000'000;
auto a = QStringLiteral("Reveal in Finder");
auto b = f(QStringLiteral("Show ") + name + QStringLiteral(" in Finder"));
auto d = QStringLiteral("\u2318K") + u"say \"Dock\"";
auto e = R"x(raw "this Mac")x";
)source");
    const QList<ShownTextWords::Literal> literals = ShownTextWords::literalsIn(source);
    ASSERT_EQ(literals.size(), 6);
    EXPECT_EQ(literals[0].text, QStringLiteral("Reveal in Finder"));
    EXPECT_EQ(literals[0].line, 5);
    EXPECT_EQ(literals[2].text, QStringLiteral(" in Finder"));
    EXPECT_EQ(literals[3].text, QStringLiteral("⌘K"));
    EXPECT_EQ(literals[4].text, QStringLiteral("say \"Dock\""));
    EXPECT_EQ(literals[5].text, QStringLiteral("raw \"this Mac\""));
    EXPECT_EQ(literals[5].line, 8);

    EXPECT_EQ(ShownTextWords::wordsIn(QStringLiteral("This Mac, its Dock and Command-K")),
              (QStringList{"this Mac", "Dock", "Command-", "Mac"}));
    // A log line is a literal like any other: the log is read back in the
    // problem report.
    const QList<ShownTextWords::Literal> logged = ShownTextWords::literalsIn(
        QStringLiteral("Base::Log::sensors().notice(\"No AppleSMC service on this computer\");"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(ShownTextWords::wordsIn(logged[0].text), QStringList{"AppleSMC"});
    EXPECT_EQ(ShownTextWords::wordsIn(QStringLiteral("Fixed Spaces, Login Items and Reduce Motion keep the Mac awake; "
                                                     "needs Accessibility permission; libIOReport")),
              (QStringList{"Spaces", "Login Items", "the Mac", "Accessibility permission", "need Accessibility", "Reduce Motion",
                           "IOReport", "Mac"}));
    EXPECT_EQ(ShownTextWords::wordsIn(QStringLiteral("Move it to another Mac; ask the App Store; Core Audio refused")),
              (QStringList{"Mac", "App Store", "Core Audio"}));
    EXPECT_EQ(ShownTextWords::wordsIn(QStringLiteral("Include Library, hidden and build folders; start Colima; they "
                                                     "appear under Files")),
              (QStringList{"Library folder", "Colima", "Files section"}));
    EXPECT_TRUE(ShownTextWords::wordsIn(QStringLiteral("the Files and Disks pane, Recent Files, Photos Library")).isEmpty());
    EXPECT_TRUE(ShownTextWords::wordsIn(QStringLiteral("fixedSpaces, workspaces, loginItems, IOReportBridge")).isEmpty());
    EXPECT_TRUE(ShownTextWords::wordsIn(QStringLiteral("dockPreviews, Finders, iterm, MacBook, Mac OS Extended")).isEmpty());
}

TEST(ShownTextWords, NoShownTextUnderSrcNamesTheOtherPlatform)
{
    const QDir root(sourceRoot());
    ASSERT_TRUE(root.exists(QStringLiteral("src"))) << sourceRoot().toStdString();
    QStringList broken;
    QDirIterator found(root.filePath(QStringLiteral("src")), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = root.relativeFilePath(found.next());
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const auto& literal : ShownTextWords::literalsIn(QString::fromUtf8(file.readAll()))) {
            if (storedIds.contains(literal.text))
                continue;
            const QStringList words = ShownTextWords::wordsIn(literal.text);
            if (!words.isEmpty())
                broken.append(path + u':' + QString::number(literal.line) + QStringLiteral(": ") + words.join(u',')
                              + QStringLiteral(" in \"") + literal.text + u'"');
        }
    }
    broken.sort();
    EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
}
