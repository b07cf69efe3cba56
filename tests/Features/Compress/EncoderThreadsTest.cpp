#include "CompressMedia.h"
#include "Features/Compress/Photo/PhotoSource.h"
#include "Features/Compress/Plan/MediaTypes.h"
#include "Features/Compress/Video/VideoTranscoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sched.h>
#include <unistd.h>

using namespace Features::Compress;

namespace {

// Set in the copy of the test program that runs with its CPUs cut.
const char* const cutCopyVariable = "TESSARY_ENCODER_THREADS_CPU";

QSet<int> threadIds()
{
    QSet<int> ids;
    for (const QString& name : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ids.insert(name.toInt());
    return ids;
}

// Watches every thread of this process while an encoder runs: which threads
// came, and which of them could run on a CPU the process was not given.
class ThreadWatch {
public:
    ThreadWatch()
        : m_before(threadIds())
    {
        CPU_ZERO(&m_allowed);
        ::sched_getaffinity(0, sizeof m_allowed, &m_allowed);
        m_watcher = std::thread([this] {
            m_self = ::gettid();
            while (!m_stop)
                look();
        });
    }
    ~ThreadWatch() { stop(); }

    void stop()
    {
        m_stop = true;
        if (m_watcher.joinable())
            m_watcher.join();
    }
    int came() const { return m_came.size(); }
    // "thread 1234: CPUs 0 1 2 3" for each that could run elsewhere.
    const QStringList& strays() const { return m_strays; }

private:
    void look()
    {
        for (const int id : threadIds()) {
            cpu_set_t cpus;
            if (m_before.contains(id) || id == m_self || ::sched_getaffinity(id, sizeof cpus, &cpus) != 0)
                continue;
            m_came.insert(id);
            cpu_set_t outside;
            CPU_XOR(&outside, &cpus, &m_allowed);
            CPU_AND(&outside, &outside, &cpus);
            if (CPU_COUNT(&outside) == 0 || m_strayIds.contains(id))
                continue;
            m_strayIds.insert(id);
            QString stray = QStringLiteral("thread %1: CPUs").arg(id);
            for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
                if (CPU_ISSET(cpu, &cpus))
                    stray += QStringLiteral(" %1").arg(cpu);
            m_strays.append(stray);
        }
        std::this_thread::yield();
    }

    const QSet<int> m_before;
    int m_self = 0;
    cpu_set_t m_allowed;
    QSet<int> m_came;
    QSet<int> m_strayIds;
    QStringList m_strays;
    std::atomic<bool> m_stop{false};
    std::thread m_watcher;
};

int lowestAllowedCpu()
{
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    ::sched_getaffinity(0, sizeof cpus, &cpus);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &cpus))
            return cpu;
    return 0;
}

// In the copy: a few frames of HEVC video and a HEIC photo, each encoded
// while every thread is watched.
void encodeWatched()
{
    ASSERT_TRUE(VideoTranscoder::hasEncoder(QStringLiteral("libx265")));
    ASSERT_TRUE(PhotoSource::writableTypes().contains(MediaTypes::heic));
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(CompressMedia::writeClip(clip, 64, 64, 0.3));
    VideoEncoding encoding;
    encoding.encoder = QStringLiteral("libx265");
    encoding.crf = 30;
    encoding.container = VideoContainer::mpeg4;
    {
        ThreadWatch watch;
        EXPECT_EQ(VideoTranscoder::transcode(clip, folder.filePath(QStringLiteral("copy.mp4")), encoding,
                                             [](double) {}, [] { return false; }),
                  std::nullopt);
        watch.stop();
        EXPECT_GT(watch.came(), 0) << "the video encoder started no thread";
        EXPECT_EQ(watch.strays(), QStringList()) << "video";
    }
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(CompressMedia::writeJpeg(photo, 64, 64));
    const std::optional<PhotoSource> source = PhotoSource::open(photo);
    ASSERT_TRUE(source);
    ThreadWatch watch;
    EXPECT_TRUE(source->encode(MediaTypes::heic, 0.5, std::nullopt));
    watch.stop();
    EXPECT_GT(watch.came(), 0) << "the photo encoder started no thread";
    EXPECT_EQ(watch.strays(), QStringList()) << "HEIC";
}

} // namespace

// Started on one CPU (as taskset or a service's CPUAffinity would start it),
// the program's HEVC encoders keep every thread they start on that CPU:
// x265 would pin its workers to every CPU of the machine's node.
TEST(EncoderThreads, KeepToTheCpusTheProcessWasGiven)
{
    if (qEnvironmentVariableIsSet(cutCopyVariable)) {
        encodeWatched();
        return;
    }
    if (::sysconf(_SC_NPROCESSORS_ONLN) < 2)
        GTEST_SKIP() << "This computer has one CPU: there is none to keep off.";
    if (!CompressMedia::hasFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed, so no clip can be made";
    const int cpu = lowestAllowedCpu();
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(cutCopyVariable), QString::number(cpu));
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.setChildProcessModifier([cpu] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        ::sched_setaffinity(0, sizeof one, &one);
    });
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=EncoderThreads.KeepToTheCpusTheProcessWasGiven")});
    ASSERT_TRUE(copy.waitForFinished(120000));
    const QString output = QString::fromUtf8(copy.readAll());
    EXPECT_EQ(copy.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}
