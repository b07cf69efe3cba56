#include "Features/SystemMonitor/Page/NetworkCard.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/SystemMonitor/Page/SystemCardText.h"

#include <algorithm>

namespace Features::SystemMonitor {

namespace {

QString interfaceKindBadge(Network::InterfaceKind kind)
{
    switch (kind) {
    case Network::InterfaceKind::wifi: return QStringLiteral("Wi-Fi");
    case Network::InterfaceKind::ethernet: return QStringLiteral("Ethernet");
    case Network::InterfaceKind::vpn: return QStringLiteral("VPN");
    case Network::InterfaceKind::other: break;
    }
    return QStringLiteral("Network");
}

} // namespace

QList<double> NetworkCard::normalised(const QList<double>& values)
{
    if (values.isEmpty())
        return {};
    const double peak = *std::max_element(values.cbegin(), values.cend());
    QList<double> result;
    result.reserve(values.size());
    for (double value : values)
        result.append(peak > 0 ? value / peak : 0.0);
    return result;
}

SystemCardFace NetworkCard::face(const Readings& readings)
{
    SystemCardFace face;
    face.title = QStringLiteral("Network");
    face.symbol = QStringLiteral("network");
    face.badgeTint = MonitorTint::blue;
    if (!readings.isRunning) {
        face.figure = SystemCardFace::Figure{SystemCardText::dash(), QString()};
        return face;
    }
    if (readings.interfaceKind)
        face.badge = interfaceKindBadge(*readings.interfaceKind);
    if (!readings.interfaceName) {
        face.figure = SystemCardFace::Figure{QStringLiteral("Offline"), QString(), SystemCardFace::absenceFigureSize};
        face.captions.emplaceBack(QStringLiteral("No route to the internet."));
        return face;
    }
    const auto [value, unit] = SystemCardText::splitAtFirstSpace(Base::ByteFormatting::rate(readings.downloadBytesPerSecond));
    face.figure = SystemCardFace::Figure{value, unit, SystemCardFace::figureSize, QStringLiteral("down")};
    QList<double> downloads;
    downloads.reserve(readings.history.size());
    for (const Network::NetworkSample& sample : readings.history)
        downloads.append(sample.download);
    face.graph = SystemCardFace::Graph::sparkline;
    face.sparkline = normalised(downloads);
    face.graphTint = MonitorTint::blue;
    face.captions.emplaceBack(QStringLiteral("Up ") + Base::ByteFormatting::rate(readings.uploadBytesPerSecond));
    face.captions.emplaceBack(Base::ByteFormatting::size(readings.sessionReceived) + QStringLiteral(" in, ")
                              + Base::ByteFormatting::size(readings.sessionSent) + QStringLiteral(" out"),
                          MonitorTint::secondary, QStringLiteral("Since Tessary started reading this connection"));
    return face;
}

} // namespace Features::SystemMonitor
