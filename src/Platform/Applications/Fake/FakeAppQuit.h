#pragma once

#include "Platform/Applications/AppQuit.h"

#include <QList>

namespace Platform::Fake {

// Records the applications it was asked to quit.
class FakeAppQuit : public AppQuit {
public:
    void quit(const RunningApplication& application) override { asked.append(application); }

    QList<RunningApplication> asked;
};

} // namespace Platform::Fake
