#pragma once

#include "Features/ProblemReport/DiagnosticReport.h"

namespace Core {
class Defaults;
}

namespace Platform {
class MachineIdentity;
}

namespace Shell {
class Contributions;
}

namespace Features::ProblemReport {

// The facts of a report as they are now: the computer's from its
// identity, the panel's shown sections and the switches that are on (the
// login switch never among them), the alerts' apart. GUI thread: it asks the
// switches.
class ReportFacts {
public:
    static DiagnosticReport::Facts current(const QString& appVersion, Platform::MachineIdentity& identity,
                                           const Core::Defaults& defaults, const Shell::Contributions& contributions);
};

} // namespace Features::ProblemReport
