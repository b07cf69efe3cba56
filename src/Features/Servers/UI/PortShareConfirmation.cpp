#include "Features/Servers/UI/PortShareConfirmation.h"

#include "Core/Settings/Defaults.h"
#include "Features/Ports/ListeningPort.h"
#include "Features/Servers/ServersSettings.h"
#include "Features/Servers/Sharing/PortShareService.h"
#include "Features/Servers/Sharing/ShareEvent.h"
#include "Features/Servers/Sharing/ShareRefusal.h"
#include "Features/Servers/UI/PortShareQuestion.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "UI/Overlays/HUD.h"

namespace Features::Servers {

namespace {

const QString warningSymbol = QStringLiteral("exclamationmark.triangle.fill");

} // namespace

PortShareConfirmation::PortShareConfirmation(Environment environment) : m_environment(std::move(environment))
{
    if (!m_environment.ask)
        m_environment.ask = [relays = m_environment.service.relays()](const ShareRequest& request) {
            PortShareQuestion question(request, relays);
            return question.ask();
        };
}

ShareProvider PortShareConfirmation::preferredProvider() const
{
    return ShareProviders::fromRawValue(m_environment.defaults.rules().read(ServersSettings::shareProvider))
        .value_or(ShareProvider::anonymousRelay);
}

ShareLength PortShareConfirmation::preferredLength() const
{
    return ShareLengths::fromRawValue(m_environment.defaults.rules().read(ServersSettings::shareLength))
        .value_or(ShareLength::twoHours);
}

bool PortShareConfirmation::refused(int port)
{
    const std::optional<ShareRefusal> refusal = m_environment.service.refusal(port);
    if (!refusal)
        return false;
    if (const std::optional<QString> message = refusal->message())
        m_environment.hud.show(*message, warningSymbol, UI::HUD::errorTint);
    return true;
}

void PortShareConfirmation::begin(int port)
{
    if (refused(port))
        return;
    const ShareProvider provider = preferredProvider();
    const ShareLength length = preferredLength();
    const std::optional<QString> listener =
        listenerName(m_environment.listening ? m_environment.listening() : QList<Ports::ListeningPort>(), port);
    if (refused(port))
        return;
    const std::optional<ShareRequest> chosen = m_environment.ask({port, provider, length, listener});
    if (!chosen)
        return;
    m_environment.defaults.rules().write(ServersSettings::shareProvider, ShareProviders::rawValue(chosen->provider));
    m_environment.defaults.rules().write(ServersSettings::shareLength, ShareLengths::rawValue(chosen->length));
    // Shares may have started while the question was open.
    if (refused(port))
        return;
    m_environment.service.begin(*chosen);
}

void PortShareConfirmation::handle(const ShareEvent& event)
{
    const QString port = QString::number(event.share.port);
    switch (event.kind) {
    case ShareEvent::Kind::up:
        if (event.share.address) {
            m_environment.pasteboard.clear();
            m_environment.pasteboard.writeText(event.share.address->toString());
        }
        m_environment.hud.show(QStringLiteral("Port %1 is shared. Address copied").arg(port), QStringLiteral("link"),
                               UI::HUD::primaryTint());
        return;
    case ShareEvent::Kind::addressChanged:
        m_environment.hud.show(changedMessage(event.share, m_environment.service.relays().of(event.share.provider)),
                               warningSymbol, UI::HUD::errorTint);
        return;
    case ShareEvent::Kind::ended:
        m_environment.hud.show(QStringLiteral("Port ") + port + QStringLiteral(": ") + event.ending.message(),
                               warningSymbol, UI::HUD::errorTint);
        return;
    }
}

std::optional<QString> PortShareConfirmation::listenerName(const QList<Ports::ListeningPort>& listening, int port)
{
    for (const Ports::ListeningPort& entry : listening) {
        if (entry.port != port)
            continue;
        if (entry.service)
            return *entry.service + QStringLiteral(" (") + entry.processName + u')';
        return entry.processName;
    }
    return std::nullopt;
}

QString PortShareConfirmation::changedMessage(const PortShare& share, const ShareRelay& relay)
{
    return relay.displayName + QStringLiteral(" gave port ") + QString::number(share.port)
         + QStringLiteral(" a new address. The old link no longer works");
}

} // namespace Features::Servers
