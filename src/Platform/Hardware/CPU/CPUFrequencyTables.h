#pragma once

#include <QList>

namespace Platform {

// The frequencies each CPU cluster can run at, in MHz, lowest first: one
// table per distinct table the machine lists, in the machine's order.
class CPUFrequencyTables {
public:
    virtual ~CPUFrequencyTables() = default;

    virtual QList<QList<double>> tables() = 0;
};

} // namespace Platform
