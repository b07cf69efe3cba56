#pragma once

#include "Platform/Storage/Fake/FakeBlockDevices.h"
#include "Platform/Storage/Fake/FakeCloneProbe.h"
#include "Platform/Storage/Fake/FakeDiskImages.h"
#include "Platform/Storage/Fake/FakeFileOpeners.h"
#include "Platform/Storage/Fake/FakeMountedVolumes.h"
#include "Platform/Storage/Fake/FakeTrash.h"
#include "Platform/Storage/Fake/FakeVolumeEjector.h"
#include "Platform/Storage/Fake/FakeVolumeInfo.h"
#include "Platform/Storage/StorageBackends.h"

namespace Platform::Fake {

// The fakes of the domain, handed out as their fake types so tests can set
// what they report.
class FakeStorageBackends : public StorageBackends {
public:
    FakeTrash& trash() override { return m_trash; }
    FakeMountedVolumes& mountedVolumes() override { return m_mountedVolumes; }
    FakeVolumeInfo& volumeInfo() override { return m_volumeInfo; }
    FakeBlockDevices& blockDevices() override { return m_blockDevices; }
    FakeVolumeEjector& volumeEjector() override { return m_volumeEjector; }
    FakeCloneProbe& cloneProbe() override { return m_cloneProbe; }
    FakeFileOpeners& fileOpeners() override { return m_fileOpeners; }
    FakeDiskImages& diskImages() override { return m_diskImages; }

private:
    FakeTrash m_trash;
    FakeMountedVolumes m_mountedVolumes;
    FakeVolumeInfo m_volumeInfo;
    FakeBlockDevices m_blockDevices;
    FakeVolumeEjector m_volumeEjector;
    FakeCloneProbe m_cloneProbe;
    FakeFileOpeners m_fileOpeners;
    FakeDiskImages m_diskImages;
};

} // namespace Platform::Fake
