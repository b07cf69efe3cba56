#pragma once

#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Applications/Fake/FakeAppProcesses.h"
#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types.
class FakeApplicationsBackends : public ApplicationsBackends {
public:
    FakeApplicationCatalogue& catalogue() override { return m_catalogue; }
    FakeRunningApplications& runningApplications() override { return m_runningApplications; }
    FakeAppQuit& appQuit() override { return m_appQuit; }
    FakeAppProcesses& appProcesses() override { return m_appProcesses; }

private:
    FakeApplicationCatalogue m_catalogue;
    FakeRunningApplications m_runningApplications;
    FakeAppQuit m_appQuit;
    FakeAppProcesses m_appProcesses;
};

} // namespace Platform::Fake
