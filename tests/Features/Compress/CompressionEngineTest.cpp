#include "CompressMedia.h"
#include "Features/Compress/Engine/CompressedFolder.h"
#include "Features/Compress/Engine/CompressionEngine.h"
#include "Features/Compress/Page/CompressPageTexts.h"
#include "Features/Compress/Photo/PhotoSource.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Shell/Files/TemporaryRecord.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Features::Compress;

namespace {

void touch(const QString& path, qint64 size = 0)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    if (size > 0)
        file.write(QByteArray(size, 'x'));
}

QStringList names(const QList<CompressionJob>& jobs, const QString& root)
{
    QStringList found;
    for (const CompressionJob& job : jobs)
        found.append(QDir(root).relativeFilePath(job.path));
    return found;
}

} // namespace

class CompressionEngineFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }
    bool finished()
    {
        return eventually([this] { return !m_engine.isRunning(); }, 60'000);
    }
    const CompressionJob& only() const { return m_engine.jobs().constFirst(); }

    QTemporaryDir m_folder;
    QTemporaryDir m_store;
    Core::DiskActivityLog m_log{m_store.filePath("disk-activity.json")};
    CompressionEngine m_engine{{[this]() -> Core::DiskActivityLog& { return m_log; },
                                [] { return PhotoSource::writableTypes(); }, {}}};
};

TEST_F(CompressionEngineFiles, AddingFindsPhotosAndVideosAndSaysWhatItLeftOut)
{
    touch(path("Trip/a.jpg"));
    touch(path("Trip/.hidden.jpg"));
    touch(path("Trip/notes.txt"));
    touch(path("Trip/Sub/b.mov"));
    touch(path("Trip/Compressed/c.jpg"));
    touch(path(".solo.png"));
    touch(path("README"));
    const CompressionEngine::Added added = m_engine.add({path("Trip"), path(".solo.png"), path("README")});
    QStringList found = names(m_engine.jobs(), m_folder.path());
    found.sort();
    EXPECT_EQ(found, QStringList({".solo.png", "Trip/Sub/b.mov", "Trip/a.jpg"}));
    EXPECT_EQ(added.notMedia, 2);
    EXPECT_EQ(added.overLimit, 0);
    EXPECT_EQ(std::count_if(m_engine.jobs().cbegin(), m_engine.jobs().cend(),
                            [](const CompressionJob& job) { return job.kind == MediaKind::video; }),
              1);
    // The same file again, in one call or in two, is one job and no count.
    const CompressionEngine::Added again = m_engine.add({path("Trip/a.jpg"), path("Trip/a.jpg")});
    EXPECT_EQ(again.notMedia, 0);
    EXPECT_EQ(m_engine.jobs().size(), 3);
    // A "Compressed" folder given itself is a folder like any other.
    m_engine.add({path("Trip/Compressed")});
    EXPECT_EQ(m_engine.jobs().size(), 4);
}

TEST_F(CompressionEngineFiles, FilesPastTheListsLimitAreCountedAndNamedNotDroppedInSilence)
{
    for (int index = 0; index < 1003; ++index)
        touch(path(QStringLiteral("Many/%1.jpg").arg(index)));
    const CompressionEngine::Added added = m_engine.add({path("Many")});
    EXPECT_EQ(m_engine.jobs().size(), CompressionEngine::jobLimit);
    EXPECT_EQ(added.overLimit, 3);
    EXPECT_EQ(CompressPageTexts::skippedNote(added.notMedia, added.overLimit, CompressionEngine::jobLimit),
              "3 not added: the list holds 1,000 files");
    touch(path("late.mov"));
    touch(path("late.txt"));
    const CompressionEngine::Added late = m_engine.add({path("late.mov"), path("late.txt")});
    EXPECT_EQ(late.overLimit, 1);
    EXPECT_EQ(late.notMedia, 0);
    EXPECT_EQ(CompressPageTexts::fileCount(m_engine.jobs().size()), "1,000 files");
    EXPECT_EQ(CompressPageTexts::compressButton(1000), "Compress 1000");
}

TEST(CompressionEngine, KeepsACopyOnlyWhenAtLeastTwoPercentSmaller)
{
    const struct {
        std::optional<qint64> original;
        qint64 copy;
        bool kept;
    } cases[] = {
        {1'000'000, 980'000, true}, {1'000'000, 980'001, false}, {std::nullopt, 10, false},
        {0, 0, false},              {1'000'000, 0, false},       {100, 98, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompressionEngine::keeps(c.original, c.copy), c.kept) << c.copy;
}

TEST(CompressionEngine, TotalsCountOnlyFinishedJobsOfKnownSize)
{
    CompressionJob done;
    done.originalBytes = 1000;
    done.state = CompressionJob::State::done;
    done.bytes = 600;
    CompressionJob kept;
    kept.originalBytes = 500;
    kept.state = CompressionJob::State::keptAsIs;
    CompressionJob unknown;
    unknown.state = CompressionJob::State::done;
    unknown.bytes = 50;
    CompressionJob waiting;
    waiting.originalBytes = 700;
    EXPECT_EQ(JobTotals::of({done, kept, unknown, waiting}), (JobTotals{1500, 1100, 400}));
}

TEST_F(CompressionEngineFiles, ABatchCopiesBesideTheOriginalUnderTheNextFreeName)
{
    ASSERT_TRUE(CompressMedia::writeJpeg(path("IMG_1.jpg"), 800, 600));
    touch(path("Compressed/IMG_1.jpg"), 10);
    ASSERT_TRUE(CompressMedia::writeJpeg(path("Upper/photo.JPG"), 800, 600));
    const QByteArray original = [&] {
        QFile file(path("IMG_1.jpg"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    m_engine.add({path("IMG_1.jpg"), path("Upper/photo.JPG")});
    m_engine.start();
    ASSERT_TRUE(finished());
    ASSERT_EQ(m_engine.jobs()[0].state, CompressionJob::State::done) << m_engine.jobs()[0].message.toStdString();
    EXPECT_EQ(m_engine.jobs()[0].output, path("Compressed/IMG_1 2.jpg"));
    EXPECT_EQ(m_engine.jobs()[1].output, path("Upper/Compressed/photo.JPG"));
    QFile kept(path("IMG_1.jpg"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original);
    EXPECT_EQ(QDir(path("Compressed")).entryList(QDir::Files | QDir::Hidden).size(), 2);
    m_log.waitForSaves();
    ASSERT_EQ(m_log.events().size(), 1);
    EXPECT_EQ(m_log.events()[0].summary, "2 photos");
    EXPECT_EQ(m_log.events()[0].bytes, m_engine.totals().saved);
    EXPECT_EQ(CompressPageTexts::sentence(m_engine.jobs()), "2 made smaller.");
}

TEST_F(CompressionEngineFiles, WhatCannotOrNeedNotBeCompressedLeavesNoFolderBehind)
{
    ASSERT_TRUE(CompressMedia::writeJpeg(path("Blocked/a.jpg"), 300, 200));
    touch(path("Blocked/Compressed"), 3); // a file, not a folder
    touch(path("Empty/broken.jpg"), 20);
    ASSERT_TRUE(CompressMedia::writeJpeg(path("Small/fits.jpg"), 300, 200));
    ASSERT_TRUE(CompressMedia::writeJpeg(path("Kept/flat.jpg"), 300, 200, 10));
    QDir().mkpath(path("Kept/Compressed"));
    m_engine.add({path("Blocked/a.jpg"), path("Empty/broken.jpg")});
    m_engine.start();
    ASSERT_TRUE(finished());
    EXPECT_EQ(m_engine.jobs()[0].message, "Could not write the copy. Is the folder read-only?");
    EXPECT_EQ(m_engine.jobs()[1].message, "Could not be read as a photo or video.");
    EXPECT_FALSE(QFileInfo(path("Blocked/Compressed")).isDir());
    EXPECT_FALSE(QFileInfo::exists(path("Empty/Compressed")));

    m_engine.setPhotoTarget(5'000'000);
    m_engine.add({path("Small/fits.jpg")});
    m_engine.start();
    ASSERT_TRUE(finished());
    EXPECT_EQ(m_engine.jobs()[2].state, CompressionJob::State::keptAsIs);
    EXPECT_EQ(m_engine.jobs()[2].note, "Already under 5 MB");
    EXPECT_FALSE(QFileInfo::exists(path("Small/Compressed")));

    // A copy that is not smaller goes; a folder that was there stays.
    m_engine.setPhotoTarget(std::nullopt);
    m_engine.setQuality(CompressionQuality::best);
    m_engine.add({path("Kept/flat.jpg")});
    m_engine.start();
    ASSERT_TRUE(finished());
    EXPECT_EQ(m_engine.jobs()[3].state, CompressionJob::State::keptAsIs);
    EXPECT_TRUE(QFileInfo(path("Kept/Compressed")).isDir());
    EXPECT_TRUE(QDir(path("Kept/Compressed")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_EQ(CompressPageTexts::sentence(m_engine.jobs()),
              "2 already as small as this setting makes them, 2 could not be done.");
}

TEST_F(CompressionEngineFiles, RemovingAndClearingLeaveTheWorkingJob)
{
    ASSERT_TRUE(CompressMedia::writeClip(path("clip.mp4"), 640, 360, 4));
    touch(path("later.jpg"));
    touch(path("other.jpg"));
    m_engine.add({path("clip.mp4"), path("later.jpg"), path("other.jpg")});
    m_engine.start();
    ASSERT_EQ(only().state, CompressionJob::State::working);
    const QUuid working = only().id;
    m_engine.remove(working);
    EXPECT_EQ(m_engine.jobs().size(), 3);
    m_engine.remove(m_engine.jobs()[2].id);
    EXPECT_EQ(m_engine.jobs().size(), 2);
    m_engine.clearFinished();
    EXPECT_EQ(m_engine.jobs().size(), 2);
    // Cancel puts the working job back and ends the batch with its event.
    m_engine.cancel();
    EXPECT_FALSE(m_engine.isRunning());
    EXPECT_EQ(only().state, CompressionJob::State::waiting);
    m_log.waitForSaves();
    EXPECT_TRUE(m_log.events().isEmpty()); // nothing saved: the log keeps no such event
    m_engine.cancel();
    m_engine.start();
    EXPECT_EQ(only().state, CompressionJob::State::working);
    ASSERT_TRUE(finished());
    EXPECT_TRUE(only().state == CompressionJob::State::done || only().state == CompressionJob::State::keptAsIs) << only().message.toStdString();
    EXPECT_TRUE(QDir(path("Compressed")).entryList(QDir::Files | QDir::Hidden).filter(".tessary-").isEmpty());
}

TEST_F(CompressionEngineFiles, APipeNamedLikeAPhotoOrVideoFailsRatherThanWaitingForEver)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.jpg")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.mov")).constData(), 0600), 0);
    m_engine.add({path("pipe.jpg"), path("pipe.mov")});
    m_engine.start();
    ASSERT_TRUE(eventually([this] { return !m_engine.isRunning(); }, 20'000));
    EXPECT_EQ(m_engine.jobs()[0].message, "Could not be read as a photo or video.");
    EXPECT_EQ(m_engine.jobs()[1].state, CompressionJob::State::failed);
    EXPECT_FALSE(QFileInfo::exists(path("Compressed")));
}

TEST(CompressedFolderNames, OnlyTheTemporariesCopiesAreWrittenUnderNameAsOurs)
{
    const QString made = QFileInfo(CompressedFolder::temporaryPath(QStringLiteral("/tmp"), QStringLiteral("jpg"))).fileName();
    EXPECT_TRUE(CompressedFolder::isTemporaryName(made)) << made.toStdString();
    const char* others[] = {".tessary-holiday.jpg", ".tessary-", "copy of .tessary-0F8E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B.jpg",
                            ".tessary-0f8e2c1a-3b4d-4e5f-8a9b-0c1d2e3f4a5b.jpg", ".tessary-0F8E2C1A-3B4D-4E5F-8A9B-0C1D2E3F4A5B"};
    for (const char* other : others)
        EXPECT_FALSE(CompressedFolder::isTemporaryName(QString::fromUtf8(other))) << other;
}

TEST_F(CompressionEngineFiles, AStoppedVideoLeavesNoTemporaryAndItsFolderLeavesTheRecord)
{
    ASSERT_TRUE(CompressMedia::writeClip(path("clip.mp4"), 1280, 720, 20));
    QFile clip(path("clip.mp4"));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    const QByteArray original = clip.readAll();
    const QString recordPath = m_store.filePath("compress-temporaries.json");
    const auto recorded = [&recordPath] {
        QFile file(recordPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    auto record = std::make_shared<Shell::TemporaryRecord>(recordPath, &CompressedFolder::isTemporaryName);
    const auto temporaries = [this] {
        return QDir(path("Compressed")).entryList(QDir::Files | QDir::Hidden).filter(".tessary-");
    };
    {
        CompressionEngine engine{{[this]() -> Core::DiskActivityLog& { return m_log; }, {}, record}};
        engine.add({path("clip.mp4")});
        engine.start();
        ASSERT_TRUE(eventually([&] { return temporaries().size() == 1; }, 60'000));
        EXPECT_EQ(recorded(), QByteArray("[\"") + QFile::encodeName(path("Compressed")) + "\"]");
        engine.stop();
        EXPECT_FALSE(engine.isRunning());
        EXPECT_TRUE(temporaries().isEmpty());
    }
    EXPECT_EQ(recorded(), "[]");
    QFile kept(path("clip.mp4"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original);
}
