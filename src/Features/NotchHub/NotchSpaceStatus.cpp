#include "Features/NotchHub/NotchSpaceStatus.h"

#include "Platform/Desktop/Windows/PillStacking.h"

namespace Features::NotchHub {

NotchSpaceStatus NotchSpaceStatus::joining(Platform::PillStacking& stacking, quint64 window)
{
    if (!stacking.missingSymbols().isEmpty())
        return fallback(QStringLiteral("There is no X11 display"));
    switch (stacking.join(window)) {
    case Platform::PillStacking::Join::refused:
        return fallback(QStringLiteral("The X server refused to keep the hub above other windows"));
    case Platform::PillStacking::Join::notOnTop:
        return fallback(QStringLiteral("The X server did not put the hub above every other window"));
    case Platform::PillStacking::Join::onTop:
        break;
    }
    return {Kind::privateSpace, {}};
}

QString NotchSpaceStatus::logText() const
{
    switch (kind) {
    case Kind::notStarted:
        return QStringLiteral("not started");
    case Kind::privateSpace:
        return QStringLiteral("above every other window");
    case Kind::fallback:
        break;
    }
    return QStringLiteral("as an ordinary window: ") + reason;
}

} // namespace Features::NotchHub
