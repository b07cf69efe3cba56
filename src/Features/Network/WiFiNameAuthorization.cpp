#include "Features/Network/WiFiNameAuthorization.h"

#include "Base/Log/Log.h"
#include "Platform/Network/Connections/WifiNameAccess.h"

namespace Features::Network {

namespace {

WiFiNameAuthorization::State wifiNameStateOf(Platform::WifiNameAccess::Status status)
{
    using Status = Platform::WifiNameAccess::Status;
    if (status == Status::notDetermined)
        return WiFiNameAuthorization::State::notAsked;
    if (status == Status::authorisedAlways)
        return WiFiNameAuthorization::State::allowed;
    return WiFiNameAuthorization::State::refused;
}

} // namespace

WiFiNameAuthorization::WiFiNameAuthorization(Platform::WifiNameAccess& access, std::function<void()> refreshDetails, QObject* parent)
    : QObject(parent), m_access(access), m_refreshDetails(std::move(refreshDetails)), m_state(wifiNameStateOf(access.status()))
{
    m_access.setChangeHandler([this](Platform::WifiNameAccess::Status status) { apply(wifiNameStateOf(status)); });
}

void WiFiNameAuthorization::watch(QObject* context, std::function<void()> changed)
{
    connect(this, &WiFiNameAuthorization::stateChanged, context, std::move(changed));
}

QString WiFiNameAuthorization::caseName(State state)
{
    switch (state) {
    case State::notAsked: return QStringLiteral("notAsked");
    case State::allowed: return QStringLiteral("allowed");
    case State::refused: break;
    }
    return QStringLiteral("refused");
}

void WiFiNameAuthorization::apply(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Base::Log::network().notice("Wi-Fi name access: {}", Base::pub(caseName(state)));
    emit stateChanged();
    if (m_refreshDetails)
        m_refreshDetails();
}

void WiFiNameAuthorization::requestAccess()
{
    if (m_state == State::notAsked)
        m_access.request();
    else
        openSettings();
}

void WiFiNameAuthorization::openSettings()
{
    m_access.openSettings();
}

} // namespace Features::Network
