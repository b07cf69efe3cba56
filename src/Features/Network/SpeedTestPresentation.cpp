#include "Features/Network/SpeedTestPresentation.h"

#include "Base/Text/FixedDecimals.h"
#include "Features/Network/SpeedTest.h"

#include <QUrl>

#include <algorithm>

namespace Features::Network {

namespace {

QString speedTestPhaseLabel(const SpeedTest& engine)
{
    switch (engine.phase()) {
    case SpeedTest::Phase::idle: return QStringLiteral("Ready");
    case SpeedTest::Phase::latency: return QStringLiteral("Measuring latency");
    case SpeedTest::Phase::download: return QStringLiteral("Testing download");
    case SpeedTest::Phase::upload: return QStringLiteral("Testing upload");
    case SpeedTest::Phase::finished: return QStringLiteral("Done");
    case SpeedTest::Phase::failed: break;
    }
    return engine.failureMessage();
}

} // namespace

QString SpeedTestPresentation::megabits(double bytesPerSecond)
{
    const double value = std::max(bytesPerSecond, 0.0) * 8 / 1'000'000;
    return QString::asprintf(value < 10 ? "%.2f" : "%.1f", value);
}

QString SpeedTestPresentation::serverName(const QUrl& origin)
{
    const QString host = origin.host();
    if (host.isEmpty() || host == QLatin1String("speed.cloudflare.com"))
        return QStringLiteral("Cloudflare");
    return host;
}

QString SpeedTestPresentation::milliseconds(double seconds)
{
    return Base::FixedDecimals::text(seconds * 1000, 0);
}

SpeedTestPresentation SpeedTestPresentation::of(const SpeedTest& engine)
{
    SpeedTestPresentation shown;
    const bool running = engine.isRunning();
    shown.label = speedTestPhaseLabel(engine);
    shown.number = running && engine.liveBytesPerSecond() > 0 ? megabits(engine.liveBytesPerSecond()) : QStringLiteral("—");
    shown.captionVisible = running;
    if (const auto& result = engine.result()) {
        shown.hasResult = true;
        shown.download = megabits(result->downloadBytesPerSecond);
        shown.upload = megabits(result->uploadBytesPerSecond);
        shown.latency = milliseconds(result->latency);
        shown.jitter = milliseconds(result->jitter);
    }
    shown.buttonTitle = running ? QStringLiteral("Stop") : QStringLiteral("Start Test");
    const auto& result = engine.result();
    shown.measuredAgainst = QStringLiteral("Measured against ") + serverName(result ? result->server : engine.origin());
    if (result && result->serverLocation)
        shown.measuredAgainst += u' ' + *result->serverLocation;
    shown.traffic = QStringLiteral("A test sends traffic to ") + serverName(engine.origin())
                    + QStringLiteral(". Tessary sends nothing else unless you ask.");
    return shown;
}

} // namespace Features::Network
