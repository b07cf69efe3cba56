#include "Core/Permissions/TessaryPermission.h"
#include "Support/AllPanelSections.h"
#include "UI/Kit/Symbols.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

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

TEST(Symbols, EverySymbolInUseHasAThemeIcon)
{
    QStringList symbols{"hand.raised.fill", "lock.shield"};
    for (Core::TessaryPermission kind : Core::TessaryPermission::allCases())
        symbols.append(kind.symbol());
    for (const Shell::Contributions::PanelSection& section : Tests::allPanelSections())
        symbols.append(section.symbol);
    for (const QString& symbol : symbols)
        EXPECT_FALSE(UI::Symbols::themeName(symbol).isEmpty()) << symbol.toStdString();
    EXPECT_TRUE(UI::Symbols::themeName("no.such.symbol").isEmpty());
}

// A line the table cannot read would drop its symbol without a word.
TEST(Symbols, EveryLineOfTheTableIsOneSymbolWithItsThemeName)
{
    QFile file(QStringLiteral(":/UI/Kit/symbols.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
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
    }
    EXPECT_GT(listed.size(), 100);
}
