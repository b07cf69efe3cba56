#pragma once

#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types.
class FakeApplicationsBackends : public ApplicationsBackends {
public:
    FakeApplicationCatalogue& catalogue() override { return m_catalogue; }

private:
    FakeApplicationCatalogue m_catalogue;
};

} // namespace Platform::Fake
