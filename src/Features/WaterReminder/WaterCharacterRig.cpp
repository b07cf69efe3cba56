#include "Features/WaterReminder/WaterCharacterRig.h"

#include "Features/WaterReminder/WaterCharacterPose.h"

#include <algorithm>
#include <cmath>

namespace Features::WaterReminder {

namespace {

QPointF waterRotated(QPointF v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {v.x() * c - v.y() * s, v.x() * s + v.y() * c};
}

double waterLength(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

} // namespace

WaterCharacterRig::Arm WaterCharacterRig::solve(QPointF start, QPointF target, double length, Bend bend)
{
    QPointF delta = target - start;
    double d = waterLength(delta);
    if (d > 2 * length) {
        target = start + delta * (2 * length / d);
        delta = target - start;
        d = 2 * length;
    }
    QPointF joint = (start + target) / 2;
    if (d > 0.001) {
        QPointF perpendicular;
        if (bend == Bend::largerX) {
            perpendicular = QPointF(delta.y(), -delta.x()) / d;
            if (perpendicular.x() < 0)
                perpendicular = -perpendicular;
        } else {
            perpendicular = QPointF(-delta.y(), delta.x()) / d;
        }
        joint += perpendicular * std::sqrt(std::max(length * length - d * d / 4, 0.0));
    }
    return {start, joint, target};
}

WaterCharacterRig::WaterCharacterRig(const WaterCharacterPose& pose)
{
    const double s = pose.stepPhase;
    const double g = pose.gait;
    const double b = 1.2 * g * std::cos(s) * std::cos(s) - 0.8 * g * std::sin(s) * std::sin(s) - pose.hop;

    const double theta = 0.045 * g * std::sin(s) - pose.lean;
    const double sx = 1 + pose.squash;
    const double sy = 1 - pose.squash;
    const double c = std::cos(theta);
    const double n = std::sin(theta);
    // Scale, then rotate, then move into place.
    bodyTransform = QTransform(c * sx, n * sx, -n * sy, c * sy, 50, 105 + b);

    tip = QPointF(-6 + pose.tipSway - 7 * pose.droop, -86 + 10 * pose.droop);
    tipPoint = bodyTransform.map(tip);
    faceShift = 4 * (1 - pose.facing);
    faceCentre = bodyTransform.map(QPointF(faceShift, -18));

    const QPointF rightFoot(55 - 8 * g * std::cos(s), ground - 5 * g * std::max(std::sin(s), 0.0) - pose.hop);
    const QPointF leftFoot(45 + 8 * g * std::cos(s), ground - 5 * g * std::max(-std::sin(s), 0.0) - pose.hop);
    rightLeg = solve(QPointF(55, 103 + b), rightFoot, 7, Bend::largerX);
    leftLeg = solve(QPointF(45, 103 + b), leftFoot, 7, Bend::largerX);

    const QPointF rim = waterRotated(QPointF(0, -9.5), -pose.glassTilt);
    const QPointF rest(85 + 2 * pose.cheer, 73 + b - 7 * pose.cheer);
    const QPointF mouth = faceCentre + QPointF(1, 2);
    glassCentre = rest + pose.reach * ((mouth - rim) - rest);
    glassAngle = -pose.glassTilt;
    glassRim = glassCentre + rim;

    glassArm = solve(bodyTransform.map(QPointF(22.5, -17)), glassCentre + waterRotated(QPointF(-6, 2), -pose.glassTilt),
                     9.5, Bend::counterClockwise);

    const QPointF shoulder = bodyTransform.map(QPointF(-22.5 + 16 * pose.reach, -17 + 6 * pose.reach));
    const double alpha = -2.1 * pose.cheer - 0.5 * g * std::cos(s) - 0.35;
    const QPointF hanging = shoulder + 15.5 * QPointF(std::sin(alpha), std::cos(alpha));
    const QPointF reaching = glassCentre + waterRotated(QPointF(-7, -7.5), -pose.glassTilt);
    QPointF hand = hanging + pose.reach * (reaching - hanging);
    double d = waterLength(hand - shoulder);
    if (d > 19) {
        hand = shoulder + (hand - shoulder) * (19 / d);
        d = 19;
    }
    freeArm = solve(shoulder, hand, std::min(0.5 * d + 0.8, 9.5), Bend::counterClockwise);
    hop = pose.hop;
}

} // namespace Features::WaterReminder
