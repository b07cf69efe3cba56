#include "Features/Network/NetworkHomeTile.h"

#include "Base/Text/ByteFormatting.h"

namespace Features::Network {

namespace {

constexpr double flowingBytesPerSecond = 50'000;

} // namespace

Shell::PanelTileState NetworkHomeTile::state(bool isRunning, double downloadBytesPerSecond,
                                             double uploadBytesPerSecond)
{
    const QString line = isRunning ? QStringLiteral("↓ ") + Base::ByteFormatting::rate(downloadBytesPerSecond)
                                   : Shell::PanelTileState::withoutService().status;
    return {line, downloadBytesPerSecond + uploadBytesPerSecond > flowingBytesPerSecond, std::nullopt};
}

} // namespace Features::Network
