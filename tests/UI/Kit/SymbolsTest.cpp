#include "Core/Permissions/TessaryPermission.h"
#include "Architecture/SymbolNames.h"
#include "Support/AllPanelSections.h"
#include "Support/BuildPaths.h"
#include "UI/Kit/Symbols.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The icon names of the Adwaita theme, from the folders the desktop looks in.
QSet<QString> adwaitaIcons()
{
    QString dataFolders = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataFolders.isEmpty())
        dataFolders = QStringLiteral("/usr/local/share:/usr/share");
    QSet<QString> names;
    for (const QString& folder : dataFolders.split(u':', Qt::SkipEmptyParts)) {
        QDirIterator files(folder + QStringLiteral("/icons/Adwaita"), {QStringLiteral("*.svg"), QStringLiteral("*.png")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            names.insert(QFileInfo(files.next()).completeBaseName());
    }
    return names;
}

// Whether the theme draws this icon, in one colour or in full.
bool inTheme(const QString& themeName, const QSet<QString>& theme)
{
    return !themeName.isEmpty() && (theme.contains(themeName + QStringLiteral("-symbolic")) || theme.contains(themeName));
}

} // namespace

TEST(Symbols, NamesComeFromTheDesktopThemeOrADrawnStandIn)
{
    const QIcon trash = UI::Symbols::icon(QStringLiteral("trash"));
    EXPECT_EQ(trash.name(), QStringLiteral("user-trash-symbolic"));
    EXPECT_FALSE(trash.pixmap(16).isNull());
    EXPECT_EQ(UI::Symbols::icon(QStringLiteral("exclamationmark.triangle.fill")).name(), QStringLiteral("dialog-warning-symbolic"));

    const QIcon unknown = UI::Symbols::icon(QStringLiteral("no.such.symbol"));
    EXPECT_FALSE(unknown.isNull());
    EXPECT_TRUE(unknown.name().isEmpty());
}

TEST(Symbols, OneColourSymbolsTakeTheTint)
{
    const QImage red = UI::Symbols::tinted(QStringLiteral("trash"), Qt::red, 32).toImage();
    bool anyRed = false;
    for (int y = 0; y < red.height() && !anyRed; ++y) {
        for (int x = 0; x < red.width() && !anyRed; ++x)
            anyRed = qAlpha(red.pixel(x, y)) == 255 && qRed(red.pixel(x, y)) == 255 && qGreen(red.pixel(x, y)) == 0;
    }
    EXPECT_TRUE(anyRed);
}

// Every symbol name the sources pass, wherever and however they pass it,
// draws an icon of the theme the project installs, never the stand-in.
TEST(Symbols, EverySymbolInUseHasAThemeIcon)
{
    const Architecture::SymbolNames::Found found = Architecture::SymbolNames::inFolder(sourceRoot() + QStringLiteral("/src"));
    EXPECT_GT(found.names.size(), 250);
    EXPECT_TRUE(found.unnamedHandOvers.isEmpty())
        << "symbols drawn from a name that does not say so: " << found.unnamedHandOvers.join(u' ').toStdString();
    // What the application lists at run time is among what the sources pass.
    QStringList listed{"hand.raised.fill", "lock.shield"};
    for (Core::TessaryPermission kind : Core::TessaryPermission::allCases())
        listed.append(kind.symbol());
    for (const Shell::Contributions::PanelSection& section : Tests::allPanelSections())
        listed.append(section.symbol);
    for (const QString& symbol : listed)
        EXPECT_TRUE(found.names.contains(symbol)) << symbol.toStdString();

    const QSet<QString> adwaita = adwaitaIcons();
    ASSERT_GT(adwaita.size(), 500) << "adwaita-icon-theme, which scripts/setup installs";
    QStringList undrawn;
    for (auto name = found.names.cbegin(); name != found.names.cend(); ++name) {
        if (!inTheme(UI::Symbols::themeName(name.key()), adwaita))
            undrawn.append(name.key() + QStringLiteral(" (") + name.value().first() + u')');
    }
    EXPECT_TRUE(undrawn.isEmpty()) << undrawn.size() << " without an icon:\n" << undrawn.join(u'\n').toStdString();
    EXPECT_TRUE(UI::Symbols::themeName("no.such.symbol").isEmpty());
}

// A line the table cannot read would drop its symbol without a word.
TEST(Symbols, EveryLineOfTheTableIsOneSymbolWithItsThemeName)
{
    QFile file(QStringLiteral(":/UI/Kit/symbols.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QSet<QString> adwaita = adwaitaIcons();
    QSet<QString> listed;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        ASSERT_EQ(fields.size(), 2) << line.constData();
        const QString symbol = QString::fromLatin1(fields[0]);
        EXPECT_FALSE(listed.contains(symbol)) << "listed twice: " << line.constData();
        listed.insert(symbol);
        EXPECT_EQ(UI::Symbols::themeName(symbol), QString::fromLatin1(fields[1]));
        EXPECT_TRUE(inTheme(QString::fromLatin1(fields[1]), adwaita)) << "not in the theme: " << line.constData();
    }
    EXPECT_GT(listed.size(), 100);
}
