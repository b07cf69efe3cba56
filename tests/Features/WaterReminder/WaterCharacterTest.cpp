#include "Features/WaterReminder/WaterCharacterPose.h"
#include "Features/WaterReminder/WaterCharacterRig.h"

#include <gtest/gtest.h>

using namespace Features::WaterReminder;
using Pose = WaterCharacterPose;

namespace {

void expectNear(QPointF actual, QPointF expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.01) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 0.01) << what;
}

Pose restingPose()
{
    Pose pose;
    pose.travel = 0;
    pose.opacity = 0;
    pose.waterLevel = 0;
    pose.mouthOpen = 0;
    return pose;
}

} // namespace

TEST(WaterCharacterRig, AtRestMatchesItsMeasurements)
{
    const WaterCharacterRig rig(restingPose());
    expectNear(rig.rightLeg.start, {55, 103}, "right hip");
    expectNear(rig.leftLeg.start, {45, 103}, "left hip");
    expectNear(rig.rightLeg.joint, {58.99, 108.75}, "right knee");
    expectNear(rig.leftLeg.joint, {48.99, 108.75}, "left knee");
    expectNear(rig.rightLeg.end, {55, 114.5}, "right foot");
    expectNear(rig.leftLeg.end, {45, 114.5}, "left foot");
    expectNear(rig.glassArm.start, {72.5, 88}, "glass shoulder");
    expectNear(rig.glassArm.joint, {81.22, 84.24}, "glass elbow");
    expectNear(rig.glassArm.end, {79, 75}, "glass hand");
    expectNear(rig.freeArm.start, {27.5, 88}, "free shoulder");
    expectNear(rig.freeArm.joint, {21.45, 94.04}, "free elbow");
    expectNear(rig.freeArm.end, {22.19, 102.56}, "free hand");
    expectNear(rig.glassCentre, {85, 73}, "glass");
    expectNear(rig.glassRim, {85, 63.5}, "rim");
    expectNear(rig.faceCentre, {54, 87}, "face");
    expectNear(rig.tipPoint, {44, 19}, "tip");
}

TEST(WaterCharacterRig, LegsBendForwardAndStraightenWhenOverstretched)
{
    // A foot above the hip still bends the knee towards larger x.
    const WaterCharacterRig::Arm up = WaterCharacterRig::solve({55, 103}, {52, 96}, 7, WaterCharacterRig::Bend::largerX);
    EXPECT_GT(up.joint.x(), (up.start.x() + up.end.x()) / 2);
    const WaterCharacterRig::Arm far = WaterCharacterRig::solve({55, 103}, {55, 130}, 7, WaterCharacterRig::Bend::largerX);
    expectNear(far.end, {55, 117}, "pulled-in foot");
    expectNear(far.joint, {55, 110}, "straight knee");
}

TEST(WaterCharacterPose, PhasesJoinAtTheirBoundaries)
{
    const Pose start = Pose::at(0);
    EXPECT_EQ(start.travel, 0);
    EXPECT_EQ(start.gait, 1);
    EXPECT_EQ(Pose::at(0.34), Pose::drink(0));
    EXPECT_EQ(Pose::at(0.68), Pose::walkOut(0));
    EXPECT_DOUBLE_EQ(Pose::walkOut(0).travel, 0.5);
    EXPECT_DOUBLE_EQ(Pose::walkOut(0).gait, 0);
    EXPECT_DOUBLE_EQ(Pose::at(1).travel, 1);
    EXPECT_DOUBLE_EQ(Pose::at(7).travel, 1);
    EXPECT_NEAR(Pose::walkIn(0.75).travel, 3.0 / 7.0, 1e-12);
    EXPECT_DOUBLE_EQ(Pose::walkIn(0.75).gait, 1);
    EXPECT_NEAR(Pose::walkIn(0.9).gait, 0.4, 1e-12);
    EXPECT_NEAR(Pose::walkIn(0.9).travel, 0.488571, 1e-6);
}

TEST(WaterCharacterPose, DrinkingHalfwayHoldsTheGlassAtTheMouth)
{
    const Pose pose = Pose::drink(0.5);
    EXPECT_NEAR(pose.reach, 1, 1e-12);
    EXPECT_NEAR(pose.lean, 0.2, 1e-12);
    EXPECT_NEAR(pose.glassTilt, 2.1042, 1e-4);
    EXPECT_NEAR(pose.waterLevel, 0.44618, 1e-5);
    EXPECT_EQ(pose.eyes, Pose::Eyes::arcs);
    EXPECT_NEAR(pose.splash, 2.0 / 3.0, 1e-12);
    EXPECT_NEAR(pose.bubble, 1, 1e-12);
    EXPECT_NEAR(pose.mouthOpen, 0.35, 1e-12);
}

TEST(WaterCharacterPose, StillFadesAtItsEnds)
{
    EXPECT_NEAR(Pose::still(0.04).opacity, 0.5, 1e-12);
    EXPECT_NEAR(Pose::still(0.96).opacity, 0.5, 1e-12);
    EXPECT_EQ(Pose::still(-1).opacity, 0);
    EXPECT_EQ(Pose::still(2).opacity, 0);
    EXPECT_EQ(Pose::still(0.5).facing, 1);
    EXPECT_EQ(Pose::still(0.5).bubble, 1);
}

TEST(WaterCharacterPose, LeavingCelebratesThenWalksOff)
{
    const Pose from = Pose::drink(0.5);
    const std::optional<Pose> jump = Pose::leaving(from, 0.3, true);
    ASSERT_TRUE(jump);
    EXPECT_NEAR(jump->hop, 9, 1e-12);
    EXPECT_EQ(jump->cheer, 1);
    EXPECT_EQ(jump->sparkle, 1);
    EXPECT_EQ(jump->travel, 0.5);
    EXPECT_EQ(jump->waterLevel, 0.28);
    const std::optional<Pose> setOff = Pose::leaving(from, 0.6, true);
    ASSERT_TRUE(setOff);
    EXPECT_EQ(setOff->gait, 0);
    EXPECT_EQ(setOff->travel, 0.5);

    // Dismissed, it walks at once and is gone when travel reaches 1.
    EXPECT_TRUE(Pose::leaving(from, 3.919, false));
    EXPECT_FALSE(Pose::leaving(from, 3.92, false));
    EXPECT_FALSE(Pose::leaving(from, 3.92 + 0.6, true));
    EXPECT_NEAR(Pose::leaving(from, 0.3, false)->droop, 1, 1e-12);
    EXPECT_EQ(Pose::leaving(from, 1, false)->waterLevel, from.waterLevel);
}
