#include "Architecture/ShownTextWords.h"
#include "Base/Text/PlatformWording.h"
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

// The wording table itself names what it replaces.
const QString wordingTable = QStringLiteral("src/Base/Text/PlatformWording.cpp");

// Calls that pass their text through the wording table.
const QStringList wordingCalls{
    QStringLiteral("PlatformWording::text"),
};

} // namespace

TEST(ShownTextWords, ReadsLiteralsOutsideCommentsAndSeesTheWordingCall)
{
    const QString source = QStringLiteral(R"source(// "Finder" in a comment
/* "macOS" in another */
const char c = '"';
const int big = 1'000'000;
auto a = QStringLiteral("Reveal in Finder");
auto b = Base::PlatformWording::text(QStringLiteral("Show ") + name + QStringLiteral(" in Finder"));
auto d = QStringLiteral("\u2318K") + u"say \"Dock\"";
auto e = R"x(raw "this Mac")x";
)source");
    const QList<ShownTextWords::Literal> literals = ShownTextWords::literalsIn(source);
    ASSERT_EQ(literals.size(), 6);
    EXPECT_EQ(literals[0].text, QStringLiteral("Reveal in Finder"));
    EXPECT_EQ(literals[0].line, 5);
    EXPECT_FALSE(literals[0].throughWording);
    EXPECT_TRUE(literals[1].throughWording);
    EXPECT_TRUE(literals[2].throughWording) << "every literal inside the call";
    EXPECT_EQ(literals[3].text, QStringLiteral("⌘K"));
    EXPECT_FALSE(literals[3].throughWording) << "the call has closed";
    EXPECT_EQ(literals[4].text, QStringLiteral("say \"Dock\""));
    EXPECT_EQ(literals[5].text, QStringLiteral("raw \"this Mac\""));
    EXPECT_EQ(literals[5].line, 8);

    EXPECT_EQ(ShownTextWords::wordsIn(QStringLiteral("This Mac, its Dock and Command-K")),
              (QStringList{"this Mac", "Dock", "Command-"}));
    // A log line is a literal like any other: the log is read back in the
    // problem report.
    const QList<ShownTextWords::Literal> logged = ShownTextWords::literalsIn(
        QStringLiteral("Base::Log::sensors().notice(\"No AppleSMC service on this computer\");"));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(ShownTextWords::wordsIn(logged[0].text), QStringList{"AppleSMC"});
    EXPECT_EQ(ShownTextWords::wordsIn(QStringLiteral("Fixed Spaces, Login Items and Reduce Motion keep the Mac awake; "
                                                     "needs Accessibility permission; libIOReport")),
              (QStringList{"Spaces", "Login Items", "the Mac", "Accessibility permission", "need Accessibility", "Reduce Motion",
                           "IOReport"}));
    EXPECT_TRUE(ShownTextWords::wordsIn(QStringLiteral("fixedSpaces, workspaces, loginItems, IOReportBridge")).isEmpty());
    EXPECT_TRUE(ShownTextWords::wordsIn(QStringLiteral("dockPreviews, Finders, iterm, MacBook")).isEmpty());
}

TEST(ShownTextWords, NoShownTextUnderSrcNamesTheOtherPlatform)
{
    const QDir root(sourceRoot());
    ASSERT_TRUE(root.exists(wordingTable)) << sourceRoot().toStdString();
    QStringList broken;
    QDirIterator found(root.filePath(QStringLiteral("src")), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (found.hasNext()) {
        const QString path = root.relativeFilePath(found.next());
        if (path == wordingTable)
            continue;
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const auto& literal : ShownTextWords::literalsIn(QString::fromUtf8(file.readAll()), wordingCalls)) {
            if (storedIds.contains(literal.text))
                continue;
            const QString shown = literal.throughWording ? Base::PlatformWording::text(literal.text) : literal.text;
            const QStringList words = ShownTextWords::wordsIn(shown);
            if (!words.isEmpty())
                broken.append(path + u':' + QString::number(literal.line) + QStringLiteral(": ") + words.join(u',')
                              + QStringLiteral(" in \"") + shown + u'"');
        }
    }
    broken.sort();
    EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
}
