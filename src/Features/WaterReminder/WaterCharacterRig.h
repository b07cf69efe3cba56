#pragma once

#include <QPointF>
#include <QTransform>

namespace Features::WaterReminder {

struct WaterCharacterPose;

// Where the water figure's joints and parts are for a pose, in figure space:
// 100 units wide, x towards the walk, y downwards, the ground at 114.5.
struct WaterCharacterRig {
    // Shoulder or hip, elbow or knee, hand or foot.
    struct Arm {
        QPointF start;
        QPointF joint;
        QPointF end;
    };

    explicit WaterCharacterRig(const WaterCharacterPose& pose);

    Arm rightLeg;
    Arm leftLeg;
    Arm glassArm;
    Arm freeArm;
    // From body space (origin at the bottom centre of the drop) to figure space.
    QTransform bodyTransform;
    QPointF tip;
    QPointF tipPoint;
    double faceShift = 0;
    QPointF faceCentre;
    QPointF glassCentre;
    double glassAngle = 0;
    QPointF glassRim;
    double hop = 0;

    static constexpr double ground = 114.5;

    // Two segments of `length` from `start` towards `target` (pulled in to
    // their reach); the joint bends towards larger x (knees) or a quarter
    // turn from the direction, (-dy, dx) (elbows).
    enum class Bend { largerX, counterClockwise };
    static Arm solve(QPointF start, QPointF target, double length, Bend bend);
};

} // namespace Features::WaterReminder
