#include "../CompressMedia.h"
#include "Features/Compress/Engine/CompressionEngine.h"
#include "Features/Compress/Photo/PhotoSource.h"
#include "Features/Compress/UI/CompressFeature.h"
#include "Features/Compress/UI/CompressPageView.h"
#include "Features/Compress/UI/CompressionRow.h"
#include "Features/Compress/UI/FitUnderPicker.h"
#include "Features/Compress/UI/SizeBar.h"
#include "Core/Storage/DiskActivityLog.h"
#include "Platform/Desktop/Fake/FakeDesktopBackends.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/BuildPaths.h"
#include "Support/Eventually.h"
#include "Support/FakeFilePicker.h"
#include "Support/FeatureTestContext.h"
#include "Support/MappedLibrary.h"
#include "Support/ShownPicture.h"
#include "UI/Kit/DiskFigure.h"
#include "Base/Text/ByteFormatting.h"
#include <QProgressBar>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace Compress = Features::Compress;

namespace {

void makeEmptyFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not an image");
}

} // namespace

class CompressPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_page.resize(900, 620);
        m_page.show();
    }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    const Compress::CompressionJob& job(int index) const { return m_engine.jobs()[index]; }
    bool idle()
    {
        return eventually([this] { return !m_engine.isRunning(); }, 60'000);
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_store;
    Core::DiskActivityLog m_log{m_store.filePath("disk-activity.json")};
    Compress::CompressionEngine m_engine{{[this]() -> Core::DiskActivityLog& { return m_log; },
                                          [] { return Compress::PhotoSource::writableTypes(); }, {}}};
    FakeFilePicker m_picker;
    QStringList m_revealed;
    Compress::CompressPageView m_page{m_engine, m_picker, [this](const QString& path) { m_revealed.append(path); }};
};

TEST_F(CompressPage, EmptyItOffersTheOpenPanelAndNothingToCompress)
{
    EXPECT_TRUE(m_page.emptyState()->isVisible());
    EXPECT_FALSE(m_page.fileCountLabel()->isVisible());
    EXPECT_EQ(m_page.actionButton()->text(), "Compress");
    EXPECT_FALSE(m_page.actionButton()->isEnabled());
    EXPECT_TRUE(m_page.nothingYetLabel()->isVisible());
    EXPECT_FALSE(m_page.sentenceLabel()->isVisible());
    EXPECT_EQ(m_page.fitNoteLabel()->text(), "Off: the quality above decides the size.");
    shownPicture(m_page, QSize(), "compress-empty.png");

    // Only files that are neither photo nor video: the empty state stays.
    makeEmptyFile(path("notes.txt"));
    m_picker.answer = {path("notes.txt")};
    m_page.openPanel();
    ASSERT_EQ(m_picker.asked.size(), 1);
    EXPECT_EQ(m_picker.asked[0].message, "Choose photos, videos, or folders of them");
    EXPECT_EQ(m_picker.asked[0].acceptLabel, "Add");
    EXPECT_TRUE(m_picker.asked[0].multiple && m_picker.asked[0].foldersToo);
    EXPECT_EQ(m_page.skippedNote(), "1 not a photo or video, left out");
    EXPECT_TRUE(m_page.emptyState()->isVisible());

    makeEmptyFile(path("one.jpg"));
    m_picker.answer = {path("one.jpg")};
    m_page.openPanel();
    EXPECT_EQ(m_page.skippedNote(), std::nullopt);
    EXPECT_EQ(m_page.fileCountLabel()->text(), "1 file");
    EXPECT_EQ(m_page.actionButton()->text(), "Compress 1");
    m_picker.answer = {};
    m_page.openPanel();
    EXPECT_EQ(m_engine.jobs().size(), 1);
}

TEST_F(CompressPage, ABatchShowsEachJobsStateThenTheResult)
{
    ASSERT_TRUE(CompressMedia::hasFfmpeg());
    ASSERT_TRUE(CompressMedia::writeJpeg(path("Beach.jpg"), 1600, 1200));
    makeEmptyFile(path("Broken.jpg"));
    ASSERT_TRUE(CompressMedia::writeJpeg(path("Sunset.jpg"), 500, 400, 8));
    m_engine.setQuality(Compress::CompressionQuality::best);
    m_page.add({path("Beach.jpg"), path("Broken.jpg"), path("Sunset.jpg")});
    m_engine.start();
    ASSERT_TRUE(idle());
    EXPECT_EQ(job(0).state, Compress::CompressionJob::State::done);
    EXPECT_EQ(job(1).state, Compress::CompressionJob::State::failed);
    EXPECT_EQ(job(2).state, Compress::CompressionJob::State::keptAsIs);
    EXPECT_TRUE(m_page.row(job(0).id)->badgeText().endsWith("% smaller"));
    EXPECT_EQ(m_page.row(job(2).id)->badgeText(), "Kept as is");
    EXPECT_TRUE(m_page.clearButton()->isVisible());
    EXPECT_EQ(m_page.sentenceLabel()->text(),
              "1 made smaller, 1 already as small as this setting makes them, 1 could not be done.");

    ASSERT_TRUE(CompressMedia::writeJpeg(path("Harbour.jpg"), 3000, 2000));
    ASSERT_TRUE(CompressMedia::writeClip(path("Clip.mov"), 1280, 720, 6));
    m_page.add({path("Harbour.jpg"), path("Clip.mov")});
    ASSERT_TRUE(eventually([&] { return job(4).duration.has_value(); }));
    EXPECT_EQ(m_page.actionButton()->text(), "Compress 2");
    m_engine.start();
    EXPECT_EQ(job(3).state, Compress::CompressionJob::State::working);
    EXPECT_EQ(m_page.row(job(3).id)->statusText(), "Compressing…");
    EXPECT_FALSE(m_page.choicesGroup()->isEnabled());
    EXPECT_EQ(m_page.actionButton()->text(), "Stop");
    shownPicture(m_page, QSize(), "compress-photo-working.png");
    ASSERT_TRUE(eventually([&] { return job(4).state == Compress::CompressionJob::State::working && job(4).progress > 0.2; },
                           60'000));
    EXPECT_TRUE(m_page.row(job(4).id)->progressBar()->isVisible());
    shownPicture(m_page, QSize(), "compress-running.png");
    m_page.actionButton()->click();
    EXPECT_FALSE(m_engine.isRunning());
    EXPECT_EQ(job(4).state, Compress::CompressionJob::State::waiting);
    EXPECT_TRUE(m_page.choicesGroup()->isEnabled());

    const Compress::JobTotals totals = m_engine.totals();
    ASSERT_GE(totals.before, 1);
    EXPECT_FALSE(m_page.nothingYetLabel()->isVisible());
    const UI::DiskFigure::Parts shown{m_page.resultFigure()->value(), m_page.resultFigure()->unit()};
    EXPECT_EQ(shown, UI::DiskFigure::split(Base::ByteFormatting::size(static_cast<quint64>(totals.saved))));
    EXPECT_DOUBLE_EQ(m_page.afterBar()->fraction(), static_cast<double>(totals.after) / totals.before);
    shownPicture(m_page, QSize(), "compress-result.png");
}

TEST_F(CompressPage, CustomFitUnderFieldsSetTheTargetInTheirUnit)
{
    Compress::FitUnderPicker* photos = m_page.photoPicker();
    EXPECT_FALSE(photos->field()->isVisible());
    photos->menu()->setCurrentIndex(photos->menu()->count() - 1);
    emit photos->menu()->activated(photos->menu()->count() - 1);
    EXPECT_TRUE(photos->field()->isVisible());
    EXPECT_EQ(photos->field()->text(), "500");
    EXPECT_EQ(m_engine.photoTarget(), 500'000);
    photos->field()->setText("1.5");
    emit photos->field()->textEdited("1.5");
    EXPECT_EQ(m_engine.photoTarget(), 1500);
    emit photos->field()->textEdited("abc");
    EXPECT_EQ(m_engine.photoTarget(), 1500);
    EXPECT_TRUE(m_page.fitNoteLabel()->text().startsWith("Photos get the best quality"));
    shownPicture(m_page, QSize(), "compress-custom-fit.png");
    emit photos->menu()->activated(0);
    EXPECT_FALSE(photos->field()->isVisible());
    EXPECT_EQ(m_engine.photoTarget(), std::nullopt);

    Compress::FitUnderPicker* videos = m_page.videoPicker();
    emit videos->menu()->activated(2);
    EXPECT_EQ(m_engine.videoTarget(), 25'000'000);
}

TEST(CompressSizeBar, TheFillIsClampedAndNeverNarrowerThanItsStub)
{
    EXPECT_EQ(Compress::SizeBar::fillWidth(200, 0), 3);
    EXPECT_EQ(Compress::SizeBar::fillWidth(200, 2), 200);
    EXPECT_EQ(Compress::SizeBar::fillWidth(200, std::nan("")), 3);
    EXPECT_EQ(Compress::SizeBar::fillWidth(200, 0.5), 100);
}

TEST(CompressFeature, BringsTheCompressPageWithoutMakingTheEngineToCancel)
{
    FeatureTestContext features;
    QTemporaryDir store;
    Core::DiskActivityLog log(store.filePath("disk-activity.json"));
    auto& feature = features.install<Compress::CompressFeature>(
        features.fakes(), [&log]() -> Core::DiskActivityLog& { return log; }, photoTypesHelper());
    const Shell::Contributions::Page* page = features.contributions().page(Shell::MainDestination::compress);
    ASSERT_TRUE(page && page->make && page->cancel);
    page->cancel();
    EXPECT_EQ(feature.engineIfMade(), nullptr);
    const Shell::MainPage made = page->make();
    ASSERT_TRUE(made.view);
    EXPECT_NE(feature.engineIfMade(), nullptr);
    delete made.view;
}

// Run by the next test in a process of its own, where nothing has opened libvips.
TEST(CompressFeatureChild, OffersThePhotoFormatsWithoutOpeningLibvips)
{
    if (qEnvironmentVariableIsEmpty("TESSARY_COMPRESS_CHILD"))
        GTEST_SKIP() << "only run as the child of the libvips test";
    ASSERT_FALSE(mapsLibrary("/libvips.so"));
    FeatureTestContext features;
    QTemporaryDir store;
    Core::DiskActivityLog log(store.filePath("disk-activity.json"));
    auto& feature = features.install<Compress::CompressFeature>(
        features.fakes(), [&log]() -> Core::DiskActivityLog& { return log; }, photoTypesHelper());
    const Shell::MainPage made = features.contributions().page(Shell::MainDestination::compress)->make();
    const Compress::CompressionEngine& engine = *feature.engineIfMade();
    EXPECT_TRUE(eventually([&engine] { return engine.isAvailable(Compress::PhotoFormat::png); }, 30'000));
    EXPECT_FALSE(mapsLibrary("/libvips.so"));
    // The same formats as asking libvips here would offer.
    for (Compress::PhotoFormat format : {Compress::PhotoFormat::jpeg, Compress::PhotoFormat::heic, Compress::PhotoFormat::avif})
        EXPECT_EQ(engine.isAvailable(format), Compress::PhotoSource::writableTypes().contains(*Compress::typeIdentifier(format)));
    delete made.view;
}

TEST(CompressFeature, ShowingThePageOffersThePhotoFormatsWithoutOpeningLibvips)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TESSARY_COMPRESS_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=CompressFeatureChild.OffersThePhotoFormatsWithoutOpeningLibvips")});
    ASSERT_TRUE(child.waitForFinished(60'000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[       OK ] CompressFeatureChild")) << output.toStdString();
}
