#pragma once

namespace Shell {

// The problem report's window, as other features' panes open it (the
// General pane's Support section); the problem report provides it. GUI
// thread.
class ProblemReporting {
public:
    virtual ~ProblemReporting() = default;

    virtual void show() = 0;
};

} // namespace Shell
