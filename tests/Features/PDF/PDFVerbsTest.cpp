#include "Features/PDF/PDFVerbs.h"

#include <gtest/gtest.h>

namespace {

using Features::PDF::PDFActions;
using Features::PDF::PDFFailure;
using Features::PDF::PDFHelper;
using Features::PDF::PDFVerbs;

QStringList titles(const QList<Shell::ActionAlternate>& verbs)
{
    QStringList titles;
    for (const Shell::ActionAlternate& verb : verbs)
        titles.append(verb.title);
    return titles;
}

TEST(PDFVerbs, OnlyFilesThatAreAllPDFsGetVerbs)
{
    std::optional<PDFVerbs::Request> ran;
    const PDFVerbs::Run run = [&ran](const PDFVerbs::Request& request) { ran = request; };
    EXPECT_EQ(titles(PDFVerbs::verbs({"/a/One.pdf"}, run)),
              QStringList({"Split into Pages", "Make Smaller", "Export Pages as Images", "Export Pages as JPEG"}));
    const auto three = PDFVerbs::verbs({"/a/One.PDF", "/a/Two.pdf", "/b/Three.pdf"}, run);
    EXPECT_EQ(three.size(), 5);
    EXPECT_EQ(three.first().title, "Merge into One PDF");
    EXPECT_TRUE(PDFVerbs::verbs({"/a/One.pdf", "/a/notes.txt"}, run).isEmpty());
    EXPECT_TRUE(PDFVerbs::verbs({"/a/folder"}, run).isEmpty());
    EXPECT_TRUE(PDFVerbs::verbs({}, run).isEmpty());

    three.first().run();
    ASSERT_TRUE(ran);
    EXPECT_EQ(ran->progressWord, "Merging");
    EXPECT_EQ(ran->jobs, QList<QStringList>({{"/a/One.PDF", "/a/Two.pdf", "/b/Three.pdf"}}));
    EXPECT_EQ(ran->job, PDFHelper::Job::merge);
    three[1].run();
    EXPECT_EQ(ran->jobs.size(), 3);
    EXPECT_EQ(ran->job, PDFHelper::Job::split);
    for (const Shell::ActionAlternate& verb : three)
        EXPECT_TRUE(PDFVerbs::keywords().value(verb.symbol).contains("pdf")) << verb.symbol.toStdString();
}

TEST(PDFVerbs, TheReportCountsResultsAndFailures)
{
    const PDFActions::Outcome made1 = QString("/a/One pages");
    const PDFActions::Outcome made2 = QString("/a/Two pages");
    const PDFActions::Outcome locked = PDFFailure{PDFFailure::Kind::locked, "Three.pdf"};
    const PDFActions::Outcome small = PDFFailure{PDFFailure::Kind::notSmaller};

    const PDFVerbs::Report some = PDFVerbs::report("Splitting", {made1, locked, made2}, 42);
    EXPECT_EQ(some.message, "Made 2 results, 1 left alone");
    EXPECT_EQ(some.symbol, "doc.richtext");
    EXPECT_FALSE(some.isError);
    EXPECT_EQ(some.results, QStringList({"/a/One pages", "/a/Two pages"}));
    EXPECT_EQ(some.logLine, "Splitting PDFs: 2 made, 1 refused, 42 ms");

    EXPECT_EQ(PDFVerbs::report("Merging", {QString("/a/Merged.pdf")}, 1).message, "Made Merged.pdf");

    const PDFVerbs::Report already = PDFVerbs::report("Making smaller", {small}, 5);
    EXPECT_EQ(already.message, "Already about as small as it gets");
    EXPECT_EQ(already.symbol, "checkmark.circle");
    EXPECT_FALSE(already.isError);
    EXPECT_TRUE(already.results.isEmpty());

    const PDFVerbs::Report refused = PDFVerbs::report("Splitting", {locked, small}, 5);
    EXPECT_EQ(refused.message, "\u201cThree.pdf\u201d is protected by a password, so it is left alone");
    EXPECT_EQ(refused.symbol, "exclamationmark.triangle.fill");
    EXPECT_TRUE(refused.isError);
}

TEST(PDFVerbs, EveryFailureHasItsSentence)
{
    const struct {
        PDFFailure failure;
        QString sentence;
    } cases[] = {
        {{PDFFailure::Kind::unreadable, "a.pdf"}, "\u201ca.pdf\u201d could not be read as a PDF"},
        {{PDFFailure::Kind::needsTwo}, "Merging needs two PDFs or more"},
        {{PDFFailure::Kind::writeFailed}, "Could not write the result. Is the folder read-only?"},
        {{PDFFailure::Kind::noFreeName}, "No free name in that folder"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(each.failure.sentence(), each.sentence);
        EXPECT_EQ(PDFFailure::kindOf(each.failure.word()), each.failure.kind);
    }
}

} // namespace
