#include "Platform/Hardware/GPU/DrmClientTimes.h"
#include "Platform/Hardware/Processes/ProcProcessTable.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

using Platform::DrmClientTimes;

namespace {

QByteArray fdinfo(const char* driver, const char* client, const QByteArray& engines)
{
    return QByteArray("pos:\t0\nflags:\t02100002\nmnt_id:\t24\nino:\t591\ndrm-driver:\t") + driver
        + "\ndrm-pdev:\t0000:00:02.0\ndrm-client-id:\t" + client + '\n' + engines;
}

} // namespace

TEST(DrmClientTimes, EngineTimesOfAClient)
{
    const struct {
        const char* what;
        QByteArray fdinfo;
        std::optional<DrmClientTimes> expected;
    } cases[] = {
        {"i915", fdinfo("i915", "7", "drm-engine-render:\t25662044495 ns\ndrm-engine-video:\t0 ns\ndrm-engine-capacity-video:\t2\n"),
         DrmClientTimes{"0000:00:02.0/7", {{"render", 25662044495}, {"video", 0}}, {{"video", 2}}}},
        {"amdgpu", fdinfo("amdgpu", "12", "drm-memory-vram:\t8192 KiB\ndrm-engine-gfx:\t1500 ns\ndrm-engine-compute:\t7 ns\n"),
         DrmClientTimes{"0000:00:02.0/12", {{"gfx", 1500}, {"compute", 7}}, {}}},
        {"no engine counted", fdinfo("nvidia-drm", "3", "drm-memory-vram:\t8192 KiB\n"), std::nullopt},
        {"no client", "pos:\t0\nflags:\t02\ndrm-engine-render:\t5 ns\n", std::nullopt},
        {"a count without its unit, a zero capacity",
         fdinfo("i915", "8", "drm-engine-render:\t5\ndrm-engine-copy:\t9 ns\ndrm-engine-capacity-copy:\t0\n"),
         DrmClientTimes{"0000:00:02.0/8", {{"copy", 9}}, {}}},
        {"a count of many digits without its unit",
         fdinfo("i915", "8", "drm-engine-render:\t25662044495\ndrm-engine-copy:\t9 ns\n"),
         DrmClientTimes{"0000:00:02.0/8", {{"copy", 9}}, {}}},
        {"an engine with a long name", fdinfo("i915", "4", "drm-engine-video-enhance:\t300 ns\n"),
         DrmClientTimes{"0000:00:02.0/4", {{"video-enhance", 300}}, {}}},
        {"an engine or a capacity without a name",
         fdinfo("xe", "5", "drm-engine-:\t5 ns\ndrm-engine-capacity-:\t2\ndrm-engine-rcs:\t1 ns\n"),
         DrmClientTimes{"0000:00:02.0/5", {{"rcs", 1}}, {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DrmClientTimes::parse(c.fdinfo), c.expected) << c.what;
}

TEST(DrmClientTimes, AProcessIsReadByItsOpenDeviceFilesOnceAClient)
{
    FileTree proc;
    const QByteArray render = fdinfo("i915", "7", "drm-engine-render:\t900 ns\n");
    proc.link("40/fd/3", "/dev/dri/renderD128");
    proc.write("40/fdinfo/3", render);
    proc.link("40/fd/4", "/dev/dri/renderD128"); // the same client opened twice
    proc.write("40/fdinfo/4", render);
    proc.link("40/fd/5", "/dev/dri/card1");
    proc.write("40/fdinfo/5", fdinfo("amdgpu", "2", "drm-engine-gfx:\t30 ns\n"));
    proc.link("40/fd/6", "/home/someone/notes.txt"); // says it is a client, but is no device
    proc.write("40/fdinfo/6", fdinfo("i915", "9", "drm-engine-render:\t1 ns\n"));
    proc.link("40/fd/7", "/dev/dri/renderD129"); // a device opened without a client's record
    proc.write("40/fdinfo/7", "pos:\t0\n");

    Platform::Linux::ProcProcessTable table(proc.path(), {});
    const QList<DrmClientTimes> clients = table.gpuClients(40);
    ASSERT_EQ(clients.size(), 2);
    EXPECT_EQ(clients[0].client + clients[1].client, "0000:00:02.0/70000:00:02.0/2");
    EXPECT_TRUE(table.gpuClients(41).isEmpty()) << "a process that has gone";
}
