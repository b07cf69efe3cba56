#pragma once

#include "Shell/Services/WifiNamePermission.h"

#include <QObject>

#include <functional>

namespace Platform {
class WifiNameAccess;
}

namespace Features::Network {

// Whether the Wi-Fi network's name may be read: never asked, allowed or
// refused. A change makes the details be read again at once. Other features
// ask it as their `Shell::WifiNamePermission`.
class WiFiNameAuthorization : public QObject, public Shell::WifiNamePermission {
    Q_OBJECT

public:
    WiFiNameAuthorization(Platform::WifiNameAccess& access, std::function<void()> refreshDetails, QObject* parent = nullptr);

    State state() const override { return m_state; }
    // Asks the system when never asked, else opens its settings.
    void requestAccess() override;
    void watch(QObject* context, std::function<void()> changed) override;
    void openSettings();

    static QString caseName(State state);

signals:
    void stateChanged();

private:
    void apply(State state);

    Platform::WifiNameAccess& m_access;
    std::function<void()> m_refreshDetails;
    State m_state = State::notAsked;
};

} // namespace Features::Network
