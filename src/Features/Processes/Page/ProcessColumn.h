#pragma once

#include "Features/Processes/RunningProcess.h"

#include <QString>

namespace Features::Processes {

// The Processes page's columns, left to right, with what each cell shows.
enum class ProcessColumn { name, cpu, memory, disk, down, up, power, pid };

class ProcessColumns {
public:
    static constexpr int count = 8;
    static QString title(ProcessColumn column);
    // The cell's text; "—" for a figure that was not read.
    static QString text(const RunningProcess& process, ProcessColumn column);
    // Negative when `a` sorts before `b` in ascending order.
    static int compare(const RunningProcess& a, const RunningProcess& b, ProcessColumn column);
};

} // namespace Features::Processes
