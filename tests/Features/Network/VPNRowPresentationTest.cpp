#include "Features/Network/VPNRowPresentation.h"

#include <gtest/gtest.h>

using Features::Network::VPNConnection;
using Features::Network::VPNRowPresentation;
using Status = VPNConnection::Status;
using Dot = VPNRowPresentation::Dot;

TEST(VPNRowPresentation, FollowsTheStatusAndActsByIt)
{
    struct Case {
        Status status;
        VPNRowPresentation row;
        bool flipDisconnects;
    };
    const QList<Case> cases{
        {Status::disconnected, {QStringLiteral("Not connected"), Dot::secondary, false, false, true}, false},
        {Status::connecting, {QStringLiteral("Connecting"), Dot::orange, true, true, false}, true},
        {Status::connected, {QStringLiteral("Connected"), Dot::green, false, true, true}, true},
        {Status::disconnecting, {QStringLiteral("Disconnecting"), Dot::orange, true, false, false}, false},
        {Status::unavailable, {QStringLiteral("Unavailable"), Dot::red, false, false, false}, false},
    };
    for (const Case& entry : cases) {
        const VPNConnection connection{QStringLiteral("id"), QStringLiteral("Office"), true, entry.status};
        EXPECT_EQ(VPNRowPresentation::of(connection), entry.row) << entry.row.statusText.toStdString();
        EXPECT_EQ(VPNRowPresentation::flipDisconnects(connection), entry.flipDisconnects) << entry.row.statusText.toStdString();
    }
}

TEST(VPNRowPresentation, AnInactiveServiceSaysSoWithItsSwitchOffLimitsAndKeepsItsStatusColour)
{
    for (const Status status : {Status::disconnected, Status::connected, Status::connecting}) {
        const VPNRowPresentation active = VPNRowPresentation::of({QStringLiteral("id"), QStringLiteral("Office"), true, status});
        const VPNRowPresentation inactive = VPNRowPresentation::of({QStringLiteral("id"), QStringLiteral("Office"), false, status});
        EXPECT_EQ(inactive.statusText, QStringLiteral("Inactive in the desktop's Settings"));
        EXPECT_FALSE(inactive.switchIsEnabled);
        EXPECT_EQ(inactive.dot, active.dot);
        EXPECT_EQ(inactive.switchIsOn, active.switchIsOn);
    }
}
