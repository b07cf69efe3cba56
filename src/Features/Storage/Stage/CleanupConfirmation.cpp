#include "Features/Storage/Stage/CleanupConfirmation.h"

#include "Base/Text/ByteFormatting.h"

namespace Features::Storage {

CleanupConfirmation::CleanupConfirmation(const QList<StagedItem>& items)
    : count(int(items.size()))
{
    for (const StagedItem& item : items) {
        bytes += std::max<qint64>(0, item.bytes.value_or(0));
        if (item.safety == ReclaimableItem::Safety::losesState)
            ++holdingRealData;
    }
}

QString CleanupConfirmation::title() const
{
    return QStringLiteral("Move %1 item%2 to the Trash?").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

QString CleanupConfirmation::message() const
{
    QString realData;
    if (holdingRealData == 0)
        realData = QStringLiteral("None of them holds data that nothing rebuilds.");
    else if (holdingRealData == 1 && count == 1)
        realData = QStringLiteral("It holds real data that nothing rebuilds.");
    else if (holdingRealData == 1)
        realData = QStringLiteral("1 of them holds real data that nothing rebuilds.");
    else
        realData = QStringLiteral("%1 of them hold real data that nothing rebuilds.").arg(holdingRealData);
    return Base::ByteFormatting::size(quint64(std::max<qint64>(0, bytes))) + QStringLiteral(" in total. ") + realData
           + QStringLiteral(" Nothing is deleted: everything goes to the Trash, so you can put it back until you empty it.");
}

QString CleanupConfirmation::buttonTitle() const
{
    if (count < 1)
        return QStringLiteral("Move to Trash");
    const QString amount = bytes >= 1 ? Base::ByteFormatting::size(quint64(bytes)) : QString::number(count);
    return QStringLiteral("Move %1 to Trash").arg(amount);
}

} // namespace Features::Storage
