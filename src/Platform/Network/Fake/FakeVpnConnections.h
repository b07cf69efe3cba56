#pragma once

#include "Platform/Network/Connections/VpnConnections.h"

#include <QHash>
#include <QTimer>

namespace Platform::Fake {

// Configurations a test lists; requests answer on the next turn of the
// event loop with the outcome the test set for that service.
class FakeVpnConnections : public VpnConnections {
public:
    QList<Configuration> configurations;
    QHash<QString, Outcome> startOutcomes; // default: accepted
    QHash<QString, Outcome> stopOutcomes;
    int reads = 0;
    QStringList requests; // "start <id>", "stop <id>"
    int settingsOpened = 0;

    void read(QObject* context, std::function<void(QList<Configuration>)> done) override
    {
        ++reads;
        QTimer::singleShot(0, context, [done = std::move(done), list = configurations] { done(list); });
    }
    void start(const QString& serviceID, QObject* context, std::function<void(Outcome)> done) override
    {
        requests.append(QStringLiteral("start ") + serviceID);
        const Outcome outcome = startOutcomes.value(serviceID, Outcome::accepted);
        QTimer::singleShot(0, context, [done = std::move(done), outcome] { done(outcome); });
    }
    void stop(const QString& serviceID, QObject* context, std::function<void(Outcome)> done) override
    {
        requests.append(QStringLiteral("stop ") + serviceID);
        const Outcome outcome = stopOutcomes.value(serviceID, Outcome::accepted);
        QTimer::singleShot(0, context, [done = std::move(done), outcome] { done(outcome); });
    }
    bool openSettings() override
    {
        ++settingsOpened;
        return true;
    }
    std::optional<QString> unavailableReason() const override { return unavailable; }
    bool canOpenSettings() const override { return hasSettingsProgram; }

    bool hasSettingsProgram = true;
    std::optional<QString> unavailable;
};

} // namespace Platform::Fake
