#include "Features/PDF/UI/PDFFeature.h"

#include "Features/PDF/PDFJob.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/BuildPaths.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/FileTree.h"
#include "UI/Overlays/HUD.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include "../PDFFixture.h"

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
