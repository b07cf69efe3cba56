#include "Features/Storage/Stage/CleanupConfirmation.h"

#include "Base/Text/ByteFormatting.h"

#include <gtest/gtest.h>

using namespace Features::Storage;

namespace {

StagedItem staged(std::optional<qint64> bytes, ReclaimableItem::Safety safety = ReclaimableItem::Safety::regenerates)
{
    return {QStringLiteral("/x"), {}, bytes, safety, {}, {}};
}

constexpr auto keeps = ReclaimableItem::Safety::losesState;
const QString ending = QStringLiteral(" Nothing is deleted: everything goes to the Trash, so you can put it back until you empty it.");

} // namespace

TEST(CleanupConfirmation, CountsSizesAndRealDataIntoItsTexts)
{
    const QString zero = Base::ByteFormatting::size(0);
    const QString thousand = Base::ByteFormatting::size(1000);
    const struct {
        QList<StagedItem> items;
        QString title;
        QString message;
        QString button;
    } cases[] = {
        {{staged(std::nullopt)}, QStringLiteral("Move 1 item to the Trash?"),
         zero + QStringLiteral(" in total. None of them holds data that nothing rebuilds.") + ending, QStringLiteral("Move 1 to Trash")},
        {{staged(1000, keeps)}, QStringLiteral("Move 1 item to the Trash?"),
         thousand + QStringLiteral(" in total. It holds real data that nothing rebuilds.") + ending,
         QStringLiteral("Move %1 to Trash").arg(thousand)},
        {{staged(1000, keeps), staged(-50)}, QStringLiteral("Move 2 items to the Trash?"),
         thousand + QStringLiteral(" in total. 1 of them holds real data that nothing rebuilds.") + ending,
         QStringLiteral("Move %1 to Trash").arg(thousand)},
        {{staged(400, keeps), staged(600, keeps), staged(std::nullopt)}, QStringLiteral("Move 3 items to the Trash?"),
         thousand + QStringLiteral(" in total. 2 of them hold real data that nothing rebuilds.") + ending,
         QStringLiteral("Move %1 to Trash").arg(thousand)},
        {{}, QStringLiteral("Move 0 items to the Trash?"),
         zero + QStringLiteral(" in total. None of them holds data that nothing rebuilds.") + ending, QStringLiteral("Move to Trash")},
    };
    for (const auto& row : cases) {
        const CleanupConfirmation confirmation(row.items);
        EXPECT_EQ(confirmation.title(), row.title);
        EXPECT_EQ(confirmation.message(), row.message);
        EXPECT_EQ(confirmation.buttonTitle(), row.button);
    }
}
