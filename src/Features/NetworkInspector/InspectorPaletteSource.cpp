#include "Features/NetworkInspector/InspectorPaletteSource.h"

namespace Features::NetworkInspector {

InspectorPaletteSource::InspectorPaletteSource(Proxy proxy)
    : m_proxy(std::move(proxy))
{
}

Shell::PaletteSource::Rows InspectorPaletteSource::rows(const Shell::PaletteOpening&)
{
    return rows(m_proxy);
}

Shell::PaletteSource::Rows InspectorPaletteSource::rows(const Proxy& proxy)
{
    const bool running = proxy.isRunning();
    const bool capturing = proxy.isCapturing();
    const QString group = QStringLiteral("Developer");
    return {
        Shell::ActionFields{
            .id = QStringLiteral("inspector.toggle"),
            .title = running ? QStringLiteral("Stop the network proxy") : QStringLiteral("Start the network proxy"),
            .symbol = QStringLiteral("antenna.radiowaves.left.and.right"),
            .group = group,
            .run =
                [proxy] {
                    if (proxy.isRunning())
                        proxy.stop();
                    else
                        proxy.start();
                },
            .subtitle = running ? proxy.address() : QStringLiteral("Listens on 127.0.0.1 only"),
            .keywords = {QStringLiteral("proxy"), QStringLiteral("http"), QStringLiteral("traffic"),
                         QStringLiteral("capture"), QStringLiteral("inspect")},
        },
        Shell::ActionFields{
            .id = QStringLiteral("inspector.pause"),
            .title = capturing ? QStringLiteral("Pause traffic capture") : QStringLiteral("Resume traffic capture"),
            .symbol = capturing ? QStringLiteral("pause.circle") : QStringLiteral("play.circle"),
            .group = group,
            .run = [proxy] { proxy.setCapturing(!proxy.isCapturing()); },
            .keywords = {QStringLiteral("proxy"), QStringLiteral("pause"), QStringLiteral("resume"),
                         QStringLiteral("capture")},
            .requirement = running ? std::nullopt : std::optional(QStringLiteral("The proxy is not running")),
        },
    };
}

} // namespace Features::NetworkInspector
