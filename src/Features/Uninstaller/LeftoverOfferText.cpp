#include "Features/Uninstaller/LeftoverOfferText.h"

#include "Base/Text/ByteFormatting.h"

#include <algorithm>

namespace Features::Uninstaller {

QString LeftoverOfferText::title(const QString& appName)
{
    return QStringLiteral("Remove what ") + appName + QStringLiteral(" left behind?");
}

QString LeftoverOfferText::summary(int count, qint64 bytes)
{
    const QString items = count == 1 ? QStringLiteral("1 item") : QString::number(count) + QStringLiteral(" items");
    return items + QStringLiteral(" in your home folder, ") + Base::ByteFormatting::size(static_cast<quint64>(std::max<qint64>(bytes, 0)))
        + QStringLiteral(". You choose what goes, and it goes to the Trash.");
}

} // namespace Features::Uninstaller
