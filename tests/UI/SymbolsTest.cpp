#include "Core/Permissions/TessaryPermission.h"
#include "UI/Symbols.h"

#include <gtest/gtest.h>

TEST(Symbols, EverySymbolInUseHasAThemeIcon)
{
    QStringList symbols{"hand.raised.fill", "lock.shield"};
    for (TessaryPermission kind : TessaryPermission::allCases())
        symbols.append(kind.symbol());
    for (const QString& symbol : symbols)
        EXPECT_FALSE(Symbols::themeName(symbol).isEmpty()) << symbol.toStdString();
    EXPECT_TRUE(Symbols::themeName("no.such.symbol").isEmpty());
}
