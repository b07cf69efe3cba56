#include "Features/Storage/Stage/CleanupStageTexts.h"

#include "Base/Text/ByteFormatting.h"

namespace Features::Storage {

QString CleanupStageTexts::summary(int count, qint64 total)
{
    QString text = QStringLiteral("%1 %2 in Cleanup").arg(count).arg(count == 1 ? QStringLiteral("item") : QStringLiteral("items"));
    if (total >= 1)
        text += QStringLiteral(", ") + Base::ByteFormatting::size(quint64(total));
    return text;
}

QString CleanupStageTexts::couldNotBeMoved(int failures)
{
    return QStringLiteral("%1 could not be moved").arg(failures);
}

QString CleanupStageTexts::couldNotMove(const QStringList& names)
{
    return QStringLiteral("Could not move: ") + names.join(QStringLiteral(", "));
}

QString CleanupStageTexts::size(std::optional<qint64> bytes)
{
    if (!bytes)
        return QStringLiteral("—");
    return Base::ByteFormatting::size(quint64(std::max<qint64>(0, *bytes)));
}

} // namespace Features::Storage
