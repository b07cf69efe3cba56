#pragma once

#include "Platform/Hardware/CPU/CPUFrequencyTables.h"

namespace Platform::Fake {

// The tables the test put in `list`.
class FakeCPUFrequencyTables : public CPUFrequencyTables {
public:
    QList<QList<double>> tables() override { return list; }

    QList<QList<double>> list;
};

} // namespace Platform::Fake
