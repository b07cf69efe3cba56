#include "Features/Network/VPNStep.h"

#include "Features/Network/VPNService.h"

namespace Features::Network {

Base::Result<void> VPNStep::perform(VPNService& vpn, const Shell::AutomationStepInput& step, bool connect)
{
    using Status = VPNConnection::Status;
    vpn.refresh();
    for (const VPNConnection& connection : vpn.connections()) {
        if (connection.serviceID != step.id)
            continue;
        if (connect && connection.status != Status::connected)
            vpn.connect(connection);
        else if (!connect && connection.status != Status::disconnected)
            vpn.disconnect(connection);
        return {};
    }
    return Base::failure(step.name + QStringLiteral(" is no longer configured"));
}

QList<Shell::AutomationChoice> VPNStep::choices(const VPNService& vpn)
{
    QList<Shell::AutomationChoice> choices;
    for (const VPNConnection& connection : vpn.connections())
        choices.append({connection.serviceID, connection.name});
    return choices;
}

} // namespace Features::Network
