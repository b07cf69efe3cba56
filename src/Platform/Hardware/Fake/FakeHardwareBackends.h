#pragma once

#include "Platform/Hardware/Fake/FakeApplicationProcesses.h"
#include "Platform/Hardware/Fake/FakeCPUFrequencyTables.h"
#include "Platform/Hardware/Fake/FakeDriveSMART.h"
#include "Platform/Hardware/Fake/FakePerformanceReports.h"
#include "Platform/Hardware/Fake/FakeProcessIdentities.h"
#include "Platform/Hardware/Fake/FakeProcessTable.h"
#include "Platform/Hardware/Fake/FakeSensorChip.h"
#include "Platform/Hardware/Fake/FakeSystemStatistics.h"
#include "Platform/Hardware/HardwareBackends.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types so tests can set
// what they report.
class FakeHardwareBackends : public HardwareBackends {
public:
    FakeDriveSMART& driveSMART() override { return m_driveSMART; }
    FakeSensorChip& sensorChip() override { return m_sensorChip; }
    FakePerformanceReports& performanceReports() override { return m_performanceReports; }
    FakeSystemStatistics& systemStatistics() override { return m_systemStatistics; }
    FakeCPUFrequencyTables& cpuFrequencyTables() override { return m_cpuFrequencyTables; }
    FakeApplicationProcesses& applicationProcesses() override { return m_applicationProcesses; }
    FakeProcessIdentities& processIdentities() override { return m_processIdentities; }
    FakeProcessTable& processTable() override { return m_processTable; }

private:
    FakeDriveSMART m_driveSMART;
    FakeSensorChip m_sensorChip;
    FakePerformanceReports m_performanceReports;
    FakeSystemStatistics m_systemStatistics;
    FakeCPUFrequencyTables m_cpuFrequencyTables;
    FakeApplicationProcesses m_applicationProcesses;
    FakeProcessIdentities m_processIdentities;
    FakeProcessTable m_processTable;
};

} // namespace Platform::Fake
