#pragma once

#include "Features/Compress/Plan/TargetSize.h"

namespace Features::Compress {

// The passes of a video fitted under a size: after each, the bit rate is
// corrected by what the pass made, and the frame shrinks by a quarter when a
// first pass overshot by a tenth or a later one barely shrank; three at most.
class TargetPasses {
public:
    static constexpr int mostPasses = 3;
    enum class Verdict { fits, again, cannotFit };

    TargetPasses(TargetSize::VideoPlan first, qint64 target) : m_plan(first), m_target(target) {}

    const TargetSize::VideoPlan& plan() const { return m_plan; }
    int pass() const { return m_pass; }
    qint64 target() const { return m_target; }

    // What a pass that made `size` bytes leads to; `again` has changed the plan.
    Verdict afterPass(qint64 size);

private:
    TargetSize::VideoPlan m_plan;
    qint64 m_target;
    int m_pass = 1;
    qint64 m_previousSize = 0;
};

} // namespace Features::Compress
