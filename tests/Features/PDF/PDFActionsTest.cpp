#include "Base/Process/Subprocess.h"
#include "Features/PDF/PDFActions.h"
#include "Features/PDF/PDFHelper.h"
#include "Features/PDF/PDFJob.h"
#include "Features/PDF/PDFPages.h"
#include "PDFFixture.h"
#include "Support/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Features::PDF::PDFActions;
using Features::PDF::PDFFailure;
using Features::PDF::PDFHelper;
using Features::PDF::PDFJob;
using Features::PDF::PDFPages;

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class PDFActionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFile::exists("/usr/bin/qpdf"))
            GTEST_SKIP() << "qpdf is not installed";
        ASSERT_TRUE(writePDFFixture(path("Report.pdf"), 3));
        ASSERT_TRUE(writePDFFixture(path("Other.pdf"), 2));
        ASSERT_TRUE(lockWithQpdf(path("Other.pdf"), path("Locked.pdf")));
    }
    QString path(const QString& name) const { return QDir(m_folder.path()).filePath(name); }

    QTemporaryDir m_folder;
};

TEST_F(PDFActionsTest, MergeReadsEverySourceFirstAndNumbersTakenNames)
{
    EXPECT_EQ(PDFActions::merge({path("Report.pdf")}), PDFActions::Outcome(PDFFailure{PDFFailure::Kind::needsTwo}));
    const QStringList before = entries(m_folder.path());
    EXPECT_EQ(PDFActions::merge({path("Report.pdf"), path("Locked.pdf")}),
              PDFActions::Outcome(PDFFailure{PDFFailure::Kind::locked, "Locked.pdf"}));
    QFile text(path("notes.pdf"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just words\n");
    text.close();
    EXPECT_EQ(PDFActions::merge({path("Report.pdf"), path("notes.pdf")}),
              PDFActions::Outcome(PDFFailure{PDFFailure::Kind::unreadable, "notes.pdf"}));
    EXPECT_EQ(entries(m_folder.path()), before + QStringList{"notes.pdf"});
    ASSERT_TRUE(text.remove());

    ASSERT_TRUE(writePDFFixture(path("Merged.pdf"), 1));
    const PDFActions::Outcome merged = PDFActions::merge({path("Report.pdf"), path("Other.pdf")});
    ASSERT_EQ(merged, PDFActions::Outcome(path("Merged 2.pdf")));
    EXPECT_EQ(PDFPages::probe([&] {
        QFile file(path("Merged 2.pdf"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }(), 18, 10), 5);
    // No hidden file is left.
    for (const QString& name : entries(m_folder.path()))
        EXPECT_FALSE(name.startsWith(".tessary-")) << name.toStdString();
}

TEST_F(PDFActionsTest, SplitMakesAFolderOfPagesAndASecondFolderNext)
{
    ASSERT_EQ(PDFActions::split(path("Report.pdf")), PDFActions::Outcome(path("Report pages")));
    EXPECT_EQ(entries(path("Report pages")),
              QStringList({"Report page 1.pdf", "Report page 2.pdf", "Report page 3.pdf"}));
    EXPECT_EQ(PDFActions::split(path("Report.pdf")), PDFActions::Outcome(path("Report pages 2")));
    const QStringList before = entries(m_folder.path());
    EXPECT_EQ(PDFActions::split(path("Locked.pdf")), PDFActions::Outcome(PDFFailure{PDFFailure::Kind::locked, "Locked.pdf"}));
    EXPECT_EQ(PDFActions::exportImages(path("Locked.pdf"), PDFActions::ImageFormat::png, PDFPages::render),
              PDFActions::Outcome(PDFFailure{PDFFailure::Kind::locked, "Locked.pdf"}));
    EXPECT_EQ(entries(m_folder.path()), before);
}

TEST_F(PDFActionsTest, ExportedPagesFollowTheRotationAndCarry150Dpi)
{
    ASSERT_TRUE(writePDFFixture(path("Turned.pdf"), 2, 90));
    ASSERT_EQ(PDFActions::exportImages(path("Turned.pdf"), PDFActions::ImageFormat::png, PDFPages::render),
              PDFActions::Outcome(path("Turned images")));
    EXPECT_EQ(entries(path("Turned images")), QStringList({"Turned page 1.png", "Turned page 2.png"}));
    const QImage turned(path("Turned images/Turned page 1.png"));
    // 200 × 100 points at 150 dpi, turned a quarter.
    EXPECT_EQ(turned.size(), QSize(208, 417));
    EXPECT_EQ(qRound(turned.dotsPerMeterX() * 0.0254), 150);

    ASSERT_EQ(PDFActions::exportImages(path("Report.pdf"), PDFActions::ImageFormat::jpeg, PDFPages::render),
              PDFActions::Outcome(path("Report images")));
    QImageReader reader(path("Report images/Report page 3.jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage page = reader.read();
    EXPECT_EQ(page.size(), QSize(417, 208));
    EXPECT_EQ(qRound(page.dotsPerMeterX() * 0.0254), 150);

    ASSERT_TRUE(writePDFFixture(path("Empty.pdf"), 0));
    ASSERT_EQ(PDFActions::exportImages(path("Empty.pdf"), PDFActions::ImageFormat::png, PDFPages::render),
              PDFActions::Outcome(path("Empty images")));
    EXPECT_TRUE(entries(path("Empty images")).isEmpty());
}

TEST_F(PDFActionsTest, ASmallerCopyIsKeptOnlyAtNinetyFivePercentOrLess)
{
    EXPECT_FALSE(PDFActions::keepsCopy(100000, 95001));
    EXPECT_TRUE(PDFActions::keepsCopy(100000, 95000));
    EXPECT_FALSE(PDFActions::keepsCopy(0, 0));
    EXPECT_FALSE(PDFActions::keepsCopy(100000, 0));

    ASSERT_TRUE(writePDFFixture(path("Big.pdf"), 1, 0, 100000));
    ASSERT_EQ(QFileInfo(path("Big.pdf")).size(), 100000);
    const auto shrinkingTo = [](qsizetype bytes) {
        return [bytes](const QString&, const QString& output) {
            QFile file(output);
            return file.open(QIODevice::WriteOnly) && file.write(QByteArray(bytes, 'x')) == bytes;
        };
    };
    const QStringList before = entries(m_folder.path());
    EXPECT_EQ(PDFActions::makeSmaller(path("Big.pdf"), shrinkingTo(95001)),
              PDFActions::Outcome(PDFFailure{PDFFailure::Kind::notSmaller}));
    EXPECT_EQ(entries(m_folder.path()), before);
    EXPECT_EQ(PDFActions::makeSmaller(path("Big.pdf"), shrinkingTo(95000)), PDFActions::Outcome(path("Big smaller.pdf")));
    EXPECT_EQ(QFileInfo(path("Big smaller.pdf")).size(), 95000);
    EXPECT_EQ(PDFActions::makeSmaller(path("Locked.pdf"), shrinkingTo(10)),
              PDFActions::Outcome(PDFFailure{PDFFailure::Kind::locked, "Locked.pdf"}));

    // Ghostscript gets an argument list: a "%" in the output name is escaped, the source comes after -f.
    const QStringList arguments = PDFActions::ghostscriptArguments("/a/-b.pdf", "/x/100%/.tessary-1.pdf");
    EXPECT_EQ(arguments.first(), "-dSAFER");
    EXPECT_TRUE(arguments.contains("-sOutputFile=/x/100%%/.tessary-1.pdf"));
    EXPECT_EQ(arguments.mid(arguments.size() - 2), QStringList({"-f", "/a/-b.pdf"}));
    if (QFile::exists("/usr/bin/gs")) {
        // A document of vector squares does not get smaller.
        EXPECT_EQ(PDFActions::makeSmaller(path("Report.pdf")), PDFActions::Outcome(PDFFailure{PDFFailure::Kind::notSmaller}));
    }
}

TEST_F(PDFActionsTest, TheHelperProcessRunsJobsAndAnyFailureOfItsOwnIsUnreadable)
{
    const QString helper = QFileInfo(applicationBinary()).dir().filePath(PDFJob::executableName);
    if (!QFile::exists(helper))
        GTEST_SKIP() << "the PDF helper is not built";
    EXPECT_EQ(PDFHelper::run(helper, PDFHelper::Job::split, {path("Report.pdf")}), PDFActions::Outcome(path("Report pages")));
    EXPECT_EQ(PDFHelper::run(helper, PDFHelper::Job::merge, {path("Report.pdf"), path("Locked.pdf")}),
              PDFActions::Outcome(PDFFailure{PDFFailure::Kind::locked, "Locked.pdf"}));
    // Pictures go through the pages module beside the helper.
    EXPECT_EQ(PDFHelper::run(helper, PDFHelper::Job::exportPNG, {path("Report.pdf")}),
              PDFActions::Outcome(path("Report images")));
    EXPECT_EQ(entries(path("Report images")).size(), 3);
    // A helper without its module renders nothing and says so.
    QTemporaryDir alone;
    const QString copy = QDir(alone.path()).filePath(PDFJob::executableName);
    ASSERT_TRUE(QFile::copy(helper, copy));
    EXPECT_EQ(PDFHelper::run(copy, PDFHelper::Job::exportJPEG, {path("Report.pdf")}),
              PDFActions::Outcome(PDFFailure{PDFFailure::Kind::unreadable, "Report.pdf"}));
    // A helper that never answers in time, or that is no helper at all.
    EXPECT_EQ(PDFHelper::run("/bin/sleep", PDFHelper::Job::split, {path("Report.pdf")}, 0.5),
              PDFActions::Outcome(PDFFailure{PDFFailure::Kind::unreadable, "Report.pdf"}));
    EXPECT_EQ(PDFHelper::read("made\t/a\tb\n"), PDFActions::Outcome(QString("/a\tb")));
    EXPECT_EQ(PDFHelper::read("failed\tlocked\tx.pdf\n"), PDFActions::Outcome(PDFFailure{PDFFailure::Kind::locked, "x.pdf"}));
    EXPECT_FALSE(PDFHelper::read("made\t/a"));
    EXPECT_FALSE(PDFHelper::read("failed\tbroken\tx\n"));
}

// The helper starts with qpdf and Qt Core alone: poppler and Qt's picture
// side come with the pages module, for exports only.
TEST(PDFHelperExecutable, LinksNeitherPopplerNorQtGui)
{
    const QString helper = QFileInfo(applicationBinary()).dir().filePath(PDFJob::executableName);
    if (!QFile::exists(helper) || !QFile::exists("/usr/bin/ldd"))
        GTEST_SKIP() << "the PDF helper or ldd is missing";
    const auto listed = Base::Subprocess::run("/usr/bin/ldd", {helper}, 30);
    ASSERT_TRUE(listed && listed->status == 0);
    const QByteArray libraries = listed->standardOutBytes;
    EXPECT_TRUE(libraries.contains("libqpdf.so")) << libraries.constData();
    for (const char* library : {"libpoppler", "libQt6Gui.so", "libQt6Widgets.so", "libQt6DBus.so"})
        EXPECT_FALSE(libraries.contains(library)) << library;
}

} // namespace
