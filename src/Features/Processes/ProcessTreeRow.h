#pragma once

#include "Features/Processes/RunningProcess.h"

namespace Features::Processes {

// One line of the process outline.
struct ProcessTreeRow {
    RunningProcess process;
    int depth = 0;
    bool hasChildren = false;
    bool isExpanded = false;

    bool operator==(const ProcessTreeRow&) const = default;
};

} // namespace Features::Processes
