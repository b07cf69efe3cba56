#include "Features/PDF/UI/PDFFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Process/ProcessLookup.h"
#include "Features/PDF/HiddenPDF.h"
#include "Features/PDF/PDFJob.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/BuildPaths.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/FileTree.h"
#include "Support/TemporaryHome.h"
#include "UI/Overlays/HUD.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUuid>
#include <QWidget>

#include <csignal>

#include <gtest/gtest.h>

#include "../PDFFixture.h"

namespace {

// The processes whose arguments name something in `folder`: a PDF helper
// and its Ghostscript working there.
QList<int> processesWorkingIn(const QString& folder)
{
    QList<int> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isNumber = false;
        const int pid = entry.toInt(&isNumber);
        const std::optional<QStringList> arguments = isNumber ? Base::ProcessLookup::launchArguments(pid) : std::nullopt;
        if (arguments && arguments->join(u'\n').contains(folder + u'/'))
            found.append(pid);
    }
    return found;
}

bool runsGhostscriptIn(const QString& folder)
{
    for (int pid : processesWorkingIn(folder)) {
        if (Base::ProcessLookup::executablePath(pid).value_or(QString()).endsWith(QStringLiteral("/gs")))
            return true;
    }
    return false;
}

QStringList hiddenDocumentsIn(const QString& folder)
{
    QStringList hidden = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    hidden.removeIf([](const QString& name) { return !Features::PDF::HiddenPDF::isName(name); });
    return hidden;
}

void runFeatureSteps(FeatureTestContext& features, Shell::TeardownStep step)
{
    for (const auto& teardown : features.contributions().teardownSteps()) {
        if (teardown.step == step)
            teardown.run();
    }
}

} // namespace

// A press whose every job is refused still says why on screen.
TEST(PDFFeature, MakeSmallerThatMakesNothingSaysWhyOnScreen)
{
    FeatureTestContext features;
    auto& pdf = features.install<Features::PDF::PDFFeature>(
        features.fakes().desktop().fileManager(),
        QFileInfo(applicationBinary()).dir().filePath(Features::PDF::PDFJob::executableName));
    FileTree files;
    ASSERT_TRUE(writePDFFixture(files.filePath("Report.pdf"), 1));
    files.write("Empty.pdf", "");
    const struct {
        const char* name;
        QString message;
    } cases[] = {
        {"Report.pdf", QStringLiteral("Already about as small as it gets")},
        {"Empty.pdf", QStringLiteral("\u201cEmpty.pdf\u201d could not be read as a PDF")},
    };
    for (const auto& entry : cases) {
        std::optional<Shell::ActionAlternate> smaller;
        for (const Shell::ActionAlternate& verb : pdf.verbs({files.filePath(QString::fromLatin1(entry.name))})) {
            if (verb.title == QStringLiteral("Make Smaller"))
                smaller = verb;
        }
        ASSERT_TRUE(smaller);
        smaller->run();
        EXPECT_TRUE(eventually([&] {
            const QWidget* panel = features.hud().panel();
            return panel && panel->isVisible() && panel->accessibleName() == entry.message;
        }, 20000)) << entry.name << ": " << qPrintable(features.hud().panel() ? features.hud().panel()->accessibleName() : QString());
    }
}

// A quit during a long Make Smaller ends the helper and its Ghostscript at
// once, and the hidden document they were writing goes with them: nothing
// lives on to put "… smaller.pdf" beside the document after Tessary is gone.
TEST(PDFFeature, AQuitEndsAMakeSmallerWithItsGhostscriptAndRemovesWhatItHalfMade)
{
    const QString helper = QFileInfo(applicationBinary()).dir().filePath(Features::PDF::PDFJob::executableName);
    if (!QFile::exists(QStringLiteral("/usr/bin/gs")) || !QFile::exists(helper))
        GTEST_SKIP() << "Ghostscript or the PDF helper is missing";
    const TemporaryHome home;
    FileTree files;
    const auto leftOver = qScopeGuard([&] {
        for (int pid : processesWorkingIn(files.path()))
            ::kill(pid, SIGKILL);
    });
    ASSERT_TRUE(writeSlowToShrinkPDF(files.filePath(QStringLiteral("Scan.pdf")), 400));
    FeatureTestContext features;
    auto& pdf = features.install<Features::PDF::PDFFeature>(features.fakes().desktop().fileManager(), helper);
    for (const Shell::ActionAlternate& verb : pdf.verbs({files.filePath(QStringLiteral("Scan.pdf"))})) {
        if (verb.title == QStringLiteral("Make Smaller"))
            verb.run();
    }
    ASSERT_TRUE(eventually([&] { return runsGhostscriptIn(files.path()) && !hiddenDocumentsIn(files.path()).isEmpty(); },
                           60000));

    runFeatureSteps(features, Shell::TeardownStep::stopFileWork);
    EXPECT_TRUE(eventually([&] { return processesWorkingIn(files.path()).isEmpty(); })) << "the helper or gs lives on";
    EXPECT_TRUE(eventually([&] { return hiddenDocumentsIn(files.path()).isEmpty(); }));
    EXPECT_EQ(QDir(files.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Scan.pdf"}));
}

// What a killed run left beside a document is swept at the next launch; a
// look-alike of the person's stays.
TEST(PDFFeature, TheLaunchSweepsTheHiddenDocumentsAKilledRunLeft)
{
    const TemporaryHome home;
    FileTree files;
    const QString hidden = QStringLiteral(".tessary-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".pdf";
    files.write(hidden, "half a document");
    files.write(QStringLiteral(".tessary-notes.pdf"), "the person's");
    const QByteArray record = "[\"" + files.path().toUtf8() + "\"]";
    QFile recordFile(Base::ApplicationSupport::directory() + QStringLiteral("/pdf-temporaries.json"));
    ASSERT_TRUE(recordFile.open(QIODevice::WriteOnly) && recordFile.write(record) > 0);
    recordFile.close();
    FeatureTestContext features;
    features.install<Features::PDF::PDFFeature>(features.fakes().desktop().fileManager(), QString());
    for (const auto& launch : features.contributions().launchSteps()) {
        if (launch.step == Shell::LaunchStep::sweepLeftTemporaries)
            launch.run();
    }
    EXPECT_TRUE(eventually([&] { return !QFile::exists(files.filePath(hidden)); }));
    EXPECT_TRUE(QFile::exists(files.filePath(QStringLiteral(".tessary-notes.pdf"))));
}
