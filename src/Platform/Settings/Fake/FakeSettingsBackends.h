#pragma once

#include "Platform/Settings/Fake/FakePreferenceDomains.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Settings/SettingsBackends.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types so tests can set
// what they report.
class FakeSettingsBackends : public SettingsBackends {
public:
    FakePreferenceDomains& preferenceDomains() override { return m_preferenceDomains; }
    FakeUserDefaults& userDefaults() override { return m_userDefaults; }

private:
    FakePreferenceDomains m_preferenceDomains;
    FakeUserDefaults m_userDefaults;
};

} // namespace Platform::Fake
