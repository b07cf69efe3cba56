#pragma once

#include "Platform/Hardware/Fake/FakeDriveSMART.h"
#include "Platform/Hardware/Fake/FakePerformanceReports.h"
#include "Platform/Hardware/Fake/FakeSMCController.h"
#include "Platform/Hardware/HardwareBackends.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types so tests can set
// what they report.
class FakeHardwareBackends : public HardwareBackends {
public:
    FakeDriveSMART& driveSMART() override { return m_driveSMART; }
    FakeSMCController& smcController() override { return m_smcController; }
    FakePerformanceReports& performanceReports() override { return m_performanceReports; }

private:
    FakeDriveSMART m_driveSMART;
    FakeSMCController m_smcController;
    FakePerformanceReports m_performanceReports;
};

} // namespace Platform::Fake
