#pragma once

#include "Features/Automation/Sources/AutomationEventSource.h"

#include <QString>

#include <optional>

namespace Platform {
class WifiLink;
}

namespace Features::Automation {

// The joined Wi-Fi network's name, from the link's change notices. Linux
// asks no permission for the name.
class AutomationWifiSource : public AutomationEventSource {
public:
    explicit AutomationWifiSource(Platform::WifiLink& link);
    ~AutomationWifiSource() override;

    void start(Report report) override;
    void stop() override;

    // The name now, or none without a joined network.
    static std::optional<QString> network(Platform::WifiLink& link);

private:
    void mayHaveChanged();

    Platform::WifiLink& m_link;
    Report m_report;
    std::optional<QString> m_last;
};

} // namespace Features::Automation
