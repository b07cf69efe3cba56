#include "Features/Storage/Find/FindPageModel.h"
#include "Features/Storage/Find/FoundFileRowTexts.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Platform/Search/Fake/FakeMetadataSearch.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using namespace Features::Storage;
using Core::FoundFile;
using Core::FoundFileKind;

namespace {

const QString findHome = QStringLiteral("/home/ana");

FoundFile findFile(const QString& name, QStringList types, int score = 4)
{
    FoundFile file;
    file.url = QUrl::fromLocalFile(findHome + u'/' + name);
    file.contentTypes = std::move(types);
    file.score = score;
    file.bytes = 10;
    return file;
}

const QStringList documentTypes{"application/pdf", "com.adobe.pdf"};
const QStringList imageTypes{"image/png", "public.image"};

class FindModel : public testing::Test {
protected:
    FindModel()
    {
        Platform::MetadataItem item;
        item.path = findHome + QStringLiteral("/abc.txt");
        item.contentTypes = {"text/plain", "public.text"};
        index.setBatches({{item}});
    }

    FindPageModel::Environment environment()
    {
        return {&index, &clock, findHome, &stage, [this](const QString& path) { opened.append(path); },
                [this](const QString& path) { revealed.append(path); },
                [this](const QString& path) { previewed.append(path); }};
    }

    QList<FoundFile> files(int documents, int images) const
    {
        QList<FoundFile> list;
        for (int i = 0; i < documents; ++i)
            list.append(findFile(QStringLiteral("doc%1.pdf").arg(i, 4, 10, QLatin1Char('0')), documentTypes));
        for (int i = 0; i < images; ++i)
            list.append(findFile(QStringLiteral("pic%1.png").arg(i), imageTypes));
        return list;
    }

    QString shownPath(int row) const { return model.shown().at(row).url.path(); }

    Platform::Fake::FakeMetadataSearch index;
    ManualGatheringClock clock;
    CleanupStage stage{CleanupRules(findHome, {}, {}, {})};
    QStringList opened, revealed, previewed;
    FindPageModel model{environment()};
};

} // namespace

TEST_F(FindModel, TypingWaitsForAPauseAndSearchesOnlyTheLastText)
{
    model.setText(QStringLiteral("ab"));
    clock.advance(0.1);
    model.setText(QStringLiteral("abc"));
    clock.advance(0.1);
    EXPECT_FALSE(model.isSearching());
    clock.advance(0.09);
    EXPECT_TRUE(model.isSearching());
    ASSERT_TRUE(eventually([&] { return !model.isSearching(); }));
    ASSERT_EQ(index.queries().size(), 1);
    EXPECT_EQ(index.queries().first().text, QStringLiteral("abc"));
    EXPECT_EQ(model.searchedTerm(), QStringLiteral("abc"));
    EXPECT_TRUE(model.elapsed().has_value());
    EXPECT_EQ(model.all().size(), 1);
}

TEST_F(FindModel, ATextUnderTwoCharactersClearsEverythingAtOnce)
{
    for (const char* text : {"a", " a\t", "a*", "\"?"}) {
        model.apply(files(3, 0));
        model.setText(QStringLiteral("abc"));
        model.setText(QString::fromUtf8(text));
        EXPECT_EQ(clock.pendingTimers(), 0) << text;
        EXPECT_TRUE(model.all().isEmpty() && model.shown().isEmpty()) << text;
        EXPECT_EQ(model.counts().value(FoundFileKind::all, -1), 0) << text;
        EXPECT_EQ(model.searchedTerm(), QString()) << text;
        EXPECT_EQ(model.selection(), std::nullopt) << text;
        EXPECT_FALSE(model.isSearching()) << text;
    }
    EXPECT_TRUE(index.queries().isEmpty());
}

TEST_F(FindModel, TheSameTextDoesNothingWhileTheSameScopeSearchesAgainOnALaterTurn)
{
    model.setText(QStringLiteral("report"));
    clock.advance(1);
    ASSERT_TRUE(eventually([&] { return !model.isSearching(); }));
    model.setText(QStringLiteral("report"));
    EXPECT_EQ(clock.pendingTimers(), 0);
    model.setScope(Core::FileSearcher::Scope::home);
    EXPECT_FALSE(model.isSearching()) << "never inside the setter";
    clock.advance(0);
    EXPECT_TRUE(model.isSearching());
}

TEST_F(FindModel, ShowsTheFirstFiveHundredAndCountsEveryResult)
{
    model.setKind(FoundFileKind::documents);
    model.apply(files(1200, 30));
    EXPECT_EQ(model.matching(), 1200);
    EXPECT_EQ(model.shown().size(), 500);
    EXPECT_EQ(model.counts().value(FoundFileKind::documents), 1200);
    EXPECT_EQ(model.counts().value(FoundFileKind::images), 30);
    EXPECT_EQ(model.counts().value(FoundFileKind::all), 1230);
    EXPECT_EQ(model.counts().value(FoundFileKind::videos, -1), 0);
    EXPECT_EQ(shownPath(0), findHome + QStringLiteral("/doc0000.pdf")) << "ties go by path";
    EXPECT_EQ(model.selection(), shownPath(0));

    model.setKind(FoundFileKind::images);
    EXPECT_EQ(model.matching(), 30);
    EXPECT_EQ(model.all().size(), 1230);
    EXPECT_EQ(model.selection(), shownPath(0));
    EXPECT_TRUE(model.selection()->endsWith(QStringLiteral(".png")));
}

TEST_F(FindModel, ReSortingKeepsTheSelectedFileWhileItIsShown)
{
    QList<FoundFile> list{findFile(QStringLiteral("b.pdf"), documentTypes, 0),
                          findFile(QStringLiteral("a.pdf"), documentTypes, 1)};
    list[0].bytes = 5;
    list[1].bytes = 50;
    model.apply(list);
    model.setSelection(list[0].url.path());
    model.setSort(Core::FoundFileSort::size);
    EXPECT_EQ(shownPath(1), list[0].url.path());
    EXPECT_EQ(model.selection(), list[0].url.path());
}

TEST_F(FindModel, MovingStopsAtBothEnds)
{
    model.apply(files(3, 0));
    model.move(-1);
    EXPECT_EQ(model.selection(), shownPath(0));
    model.move(5);
    EXPECT_EQ(model.selection(), shownPath(2));
    model.setSelection(std::nullopt);
    model.move(-1);
    EXPECT_EQ(model.selection(), shownPath(0)) << "no selection: either way selects the first";
}

TEST_F(FindModel, AnswersOnlyTheKeysOfItsTable)
{
    const auto Ctrl = Qt::ControlModifier;
    const auto Shift = Qt::ShiftModifier;
    const auto Keypad = Qt::KeypadModifier;
    enum Did { nothing, open, reveal, preview };
    const struct {
        FindKey key;
        bool selected;
        bool consumed;
        Did did;
    } cases[] = {
        {{Qt::Key_Return, {}}, true, true, open},
        {{Qt::Key_Enter, Keypad}, true, true, open},
        {{Qt::Key_Return, Shift}, true, false, nothing},
        {{Qt::Key_Return, {}, true}, true, false, nothing}, // Caps Lock on
        {{Qt::Key_Return, {}}, false, false, nothing},
        {{Qt::Key_Enter, Keypad | Ctrl}, true, false, nothing},
        {{Qt::Key_R, Ctrl | Shift}, true, true, reveal},
        {{Qt::Key_R, Ctrl | Shift}, false, false, nothing},
        {{Qt::Key_R, Ctrl | Shift, true}, true, false, nothing},
        {{Qt::Key_Y, Ctrl}, true, true, preview},
        {{Qt::Key_Y, Ctrl | Shift}, true, false, nothing},
        {{Qt::Key_Space, {}}, true, false, nothing},
        {{Qt::Key_A, {}}, true, false, nothing},
        {{Qt::Key_Up, Shift}, false, true, nothing},
        {{Qt::Key_Down, {}, false, true}, true, false, nothing}, // addressed to a dialog
        {{Qt::Key_Escape, {}}, true, false, nothing},             // the field is empty
    };
    for (const auto& row : cases) {
        opened.clear();
        revealed.clear();
        previewed.clear();
        model.apply(row.selected ? files(2, 0) : QList<FoundFile>{});
        EXPECT_EQ(model.handle(row.key), row.consumed) << row.key.key << " " << int(row.key.modifiers);
        const QStringList expected = row.selected ? QStringList{shownPath(0)} : QStringList{};
        EXPECT_EQ(opened, row.did == open ? expected : QStringList{}) << row.key.key;
        EXPECT_EQ(revealed, row.did == reveal ? expected : QStringList{}) << row.key.key;
        EXPECT_EQ(previewed, row.did == preview ? expected : QStringList{}) << row.key.key;
    }
}

TEST_F(FindModel, EscapeClearsTheText)
{
    model.apply(files(2, 0));
    model.setText(QStringLiteral("doc"));
    EXPECT_TRUE(model.handle({Qt::Key_Escape, {}}));
    EXPECT_EQ(model.text(), QString());
    EXPECT_TRUE(model.shown().isEmpty());
}

TEST_F(FindModel, StagingAStagedFileTakesItOff)
{
    const FoundFile file = findFile(QStringLiteral("old.iso"), {});
    model.stage(file);
    ASSERT_EQ(stage.items().size(), 1);
    EXPECT_EQ(stage.items().first().source, QStringLiteral("Found in Find"));
    EXPECT_EQ(stage.items().first().category, QStringLiteral("Found files"));
    model.stage(file);
    EXPECT_TRUE(stage.items().isEmpty());
}

TEST(FoundFileRowTexts, MarksTheFirstMatchIgnoringCaseAndAccents)
{
    using Range = std::optional<std::pair<qsizetype, qsizetype>>;
    const struct {
        const char* name;
        const char* term;
        Range range;
    } cases[] = {
        {"Report.pdf", "rep", std::pair<qsizetype, qsizetype>{0, 3}},
        {"Résumé final.pdf", "resume", std::pair<qsizetype, qsizetype>{0, 6}},
        {"Re\u0301sume\u0301.txt", "resume", std::pair<qsizetype, qsizetype>{0, 8}}, // accents as marks
        {"notes and notes.txt", "NOTES", std::pair<qsizetype, qsizetype>{0, 5}},
        {"plan.txt", " *an ", std::pair<qsizetype, qsizetype>{2, 4}},
        {"plan.txt", "**??", std::nullopt},
        {"plan.txt", "xyz", std::nullopt},
    };
    for (const auto& row : cases)
        EXPECT_EQ(FoundFileRowTexts::highlight(QString::fromUtf8(row.name), QString::fromUtf8(row.term)), row.range)
            << row.name << " / " << row.term;
}

TEST(FoundFileRowTexts, StatusCountsEveryResultInWholeMilliseconds)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FoundFileRowTexts::status(3, 1, 0.0121), QStringLiteral("1 result, 12 ms"));
    EXPECT_EQ(FoundFileRowTexts::status(3, 2500, 0.2504), QStringLiteral("2,500 results, 250 ms"));
    EXPECT_EQ(FoundFileRowTexts::status(3, 2500, std::nullopt), std::nullopt) << "still searching";
    EXPECT_EQ(FoundFileRowTexts::status(1, 2500, 0.2), std::nullopt);
    QLocale::setDefault(previous);

    FoundFile file = findFile(QStringLiteral("a/b/c/d/e.txt"), {});
    file.bytes = -1;
    EXPECT_EQ(FoundFileRowTexts::size(file), QStringLiteral("0 B"));
    file.bytes.reset();
    EXPECT_EQ(FoundFileRowTexts::size(file), QStringLiteral("-"));
    EXPECT_EQ(FoundFileRowTexts::breadcrumb(file, findHome), QStringLiteral("~  \u203A  …  \u203A  c  \u203A  d"));
}
