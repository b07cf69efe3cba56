#include "Features/Trash/TrashContents.h"

#include "Base/Text/ByteCountFormat.h"

#include <limits>

namespace Features::Trash {

TrashContents TrashContents::fromItemSizes(const QList<std::optional<qint64>>& sizes)
{
    TrashContents contents;
    contents.count = int(sizes.size());
    for (const std::optional<qint64>& size : sizes) {
        if (!size || *size < 0) {
            ++contents.unsizedCount;
            continue;
        }
        const qint64 total = contents.knownBytes.value_or(0);
        contents.knownBytes = total > std::numeric_limits<qint64>::max() - *size ? std::numeric_limits<qint64>::max()
                                                                                 : total + *size;
    }
    return contents;
}

QString TrashContents::items(int count)
{
    return count == 1 ? QStringLiteral("1 item") : QString::number(count) + QStringLiteral(" items");
}

QString TrashContents::description() const
{
    QString text = items(count);
    if (!knownBytes || (*knownBytes <= 0 && unsizedCount > 0))
        return text + QStringLiteral(", size unknown");
    text += unsizedCount > 0 ? QStringLiteral(", at least ") : QStringLiteral(", ");
    return text + Base::ByteCountFormat::file(*knownBytes);
}

} // namespace Features::Trash
