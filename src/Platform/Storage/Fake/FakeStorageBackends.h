#pragma once

#include "Platform/Storage/Fake/FakeCloneProbe.h"
#include "Platform/Storage/Fake/FakeTrash.h"
#include "Platform/Storage/StorageBackends.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types so tests can set
// what they report.
class FakeStorageBackends : public StorageBackends {
public:
    FakeTrash& trash() override { return m_trash; }
    FakeCloneProbe& cloneProbe() override { return m_cloneProbe; }

private:
    FakeTrash m_trash;
    FakeCloneProbe m_cloneProbe;
};

} // namespace Platform::Fake
