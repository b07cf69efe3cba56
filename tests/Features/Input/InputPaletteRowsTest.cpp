#include "Features/Input/InputPaletteRows.h"

#include <gtest/gtest.h>

using namespace Features::Input;

TEST(InputPaletteRows, OneRowPerSourceOnlyWhenThereIsAChoice)
{
    QStringList selected;
    const auto select = [&selected](const QString& id) { selected.append(id); };
    const InputSource us{"xkb:us", "English (US)", {"en"}};
    const InputSource de{"xkb:de", "German", {"de"}};
    const InputSource fr{"xkb:fr", "French", {"fr"}};

    EXPECT_TRUE(InputPaletteRows::sourceRows({us}, us, select).isEmpty());

    const QList<Shell::Action> rows = InputPaletteRows::sourceRows({us, de, fr}, de, select);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).id(), "inputSource.xkb:us");
    EXPECT_EQ(rows.at(0).title(), "Switch to English (US)");
    EXPECT_EQ(rows.at(0).keywords(), (QStringList{"input", "keyboard", "layout", "language", "en"}));
    EXPECT_EQ(rows.at(1).requirement(), "Already in use");
    EXPECT_EQ(rows.at(2).requirement(), std::nullopt);
    for (const Shell::Action& row : rows)
        EXPECT_TRUE(row.isSearchOnly());
    rows.at(2).run()();
    EXPECT_EQ(selected, QStringList{"xkb:fr"});

    for (const Shell::Action& row : InputPaletteRows::sourceRows({us, de}, std::nullopt, select))
        EXPECT_EQ(row.requirement(), std::nullopt);
}

TEST(InputPaletteRows, TurningOffEveryInputChangeSaysWhatItDoes)
{
    int turnedOff = 0;
    const Shell::Action on = InputPaletteRows::turnOffAll(true, [&turnedOff] { ++turnedOff; });
    EXPECT_EQ(on.subtitle(), "Stops every input change of Tessary");
    EXPECT_EQ(on.requirement(), std::nullopt);
    EXPECT_EQ(on.keywords().size(), 25);
    on.run()();
    EXPECT_EQ(turnedOff, 1);
    const Shell::Action off = InputPaletteRows::turnOffAll(false, {});
    EXPECT_EQ(off.subtitle(), std::nullopt);
    EXPECT_EQ(off.requirement(), "Nothing is changed");
}
