#include "Features/Palette/UI/CommandPaletteView.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "UI/Kit/FileIconCache.h"
#include "Shell/Services/ScriptRun.h"
#include "Features/Palette/UI/ArgumentPromptView.h"
#include "Features/Palette/UI/PaletteFooter.h"
#include "Features/Palette/UI/PaletteRowDelegate.h"
#include "Features/Palette/UI/ScriptOutputView.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/DrawnTexts.h"
#include "Support/Eventually.h"
#include "Support/PaletteShot.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMimeData>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using Shell::Action;
using Shell::ActionAlternate;
using Shell::ActionArgumentPrompt;
using Shell::ActionFields;
using Features::Palette::CommandPaletteModel;
using Features::Palette::CommandPaletteView;
using Shell::ScriptRun;

namespace {

// A user script whose state the test sets.
class StagedScriptRun : public ScriptRun {
public:
    State staged = State::idle;
    QString printed;
    int status = 0;
    double took = 0;

    State state() const override { return staged; }
    QString title() const override { return QStringLiteral("Resize images"); }
    QStringList arguments() const override { return {"hello", "", "New York"}; }
    QString output() const override { return printed; }
    bool outputWasTrimmed() const override { return false; }
    int exitStatus() const override { return status; }
    double seconds() const override { return took; }
    QString failure() const override { return {}; }
    void stop() override {}
    void dismiss() override {}
    void stage(State state, const QString& output = {})
    {
        staged = state;
        printed = output;
        emit changed();
    }
};

Action viewRow(const char* id, const char* title, const char* symbol,
               const std::function<void(ActionFields&)>& adjust = {})
{
    ActionFields fields{QString::fromUtf8(id), QString::fromUtf8(title), QString::fromUtf8(symbol), QString()};
    if (adjust)
        adjust(fields);
    return Action(std::move(fields));
}

class PaletteView : public testing::Test {
protected:
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    CommandPaletteModel model{historyStore};
    UI::FileIconCache icons;
    StagedScriptRun script;
    QList<QString> ran;
    CommandPaletteView view{model, &script, icons, [this](const Action& row) { ran.append(row.id()); }};

    QString badgeOf(int resultIndex) const
    {
        auto* delegate = static_cast<Features::Palette::PaletteRowDelegate*>(view.list()->itemDelegate());
        const QModelIndex index = view.list()->model()->index(0, 0).siblingAtRow([&] {
            for (int row = 0; row < view.list()->model()->rowCount(); ++row) {
                if (view.list()->model()->index(row, 0).data(Qt::UserRole + 2).toInt() == resultIndex)
                    return row;
            }
            return -1;
        }());
        return delegate->badge(index);
    }

    void saveScreenshot(const char* name)
    {
        const QImage image = paletteShot(view, QString::fromUtf8(name));
        EXPECT_EQ(image.size(), QSize(CommandPaletteView::width, CommandPaletteView::height) * view.devicePixelRatio());
    }

    void openOnFavourites()
    {
        model.favouriteIDs = {"system.lock", "display.sleep"};
        model.tryTypingRow = viewRow("hint", "Try “volume 30”, “~/Doc” or “uuid”", "lightbulb");
        model.reload({viewRow("system.lock", "Lock Screen", "lock"),
                      viewRow("display.sleep", "Sleep Displays", "display"),
                      viewRow("input.type", "Type Snippet", "keyboard", [](ActionFields& row) {
                          row.requirement = QStringLiteral("Needs Accessibility");
                          row.subtitle = QStringLiteral("Type into the app in front");
                      })});
    }
};

} // namespace

TEST_F(PaletteView, ShowsTheBodyTheModelIsIn)
{
    model.reload({});
    EXPECT_EQ(view.body(), view.emptyState());

    openOnFavourites();
    EXPECT_EQ(view.body(), view.list()->parentWidget());
    EXPECT_EQ(view.footer()->hints().size(), 1);

    const Action asks = viewRow("script.resize", "Resize Images", "photo", [](ActionFields& row) {
        row.argumentPrompt = ActionArgumentPrompt{
            .placeholder = "Width in pixels", .check = [](const QString& text) -> std::optional<QString> {
                return text.toInt() > 0 ? std::nullopt : std::optional(QStringLiteral("Type a width."));
            }};
    });
    model.beginArguments(asks);
    EXPECT_EQ(view.body(), view.argumentPrompt());
    EXPECT_EQ(view.field()->placeholderText(), QStringLiteral("Width in pixels"));
    EXPECT_TRUE(view.argumentPrompt()->problem()->isHidden()) << "no problem shown before anything is typed";
    EXPECT_TRUE(view.argumentPrompt()->helpText().startsWith("This script does not say what it takes."));
    QTest::keyClicks(view.field(), "x");
    EXPECT_EQ(model.argumentText(), QStringLiteral("x"));
    EXPECT_TRUE(model.query().isEmpty());
    EXPECT_FALSE(view.argumentPrompt()->problem()->isHidden());
    model.cancelArguments();

    script.stage(ScriptRun::State::running);
    model.setShowingOutput(true);
    EXPECT_EQ(view.body(), view.scriptOutput());
    EXPECT_EQ(view.scriptOutput()->output()->toPlainText(), QStringLiteral("Waiting for output…"));
    EXPECT_EQ(view.scriptOutput()->footer()->hints().first().label, QStringLiteral("Stop"));
    script.took = 2.345;
    script.stage(ScriptRun::State::finished);
    EXPECT_EQ(view.scriptOutput()->output()->toPlainText(), QStringLiteral("It printed nothing."));
    EXPECT_EQ(view.scriptOutput()->status()->text(), QStringLiteral("Finished in 2.3 s"));
    EXPECT_EQ(view.scriptOutput()->footer()->hints().size(), 2);

    QTest::keyClicks(view.field(), "sl");
    EXPECT_EQ(model.query(), QStringLiteral("sl"));
    EXPECT_EQ(view.body(), view.list()->parentWidget()) << "typing leaves the output";
}

// Chunks of output that come within a frame are shown together, once; a
// change that does not only add to the output shows at once.
TEST_F(PaletteView, ShowsOutputThatOnlyGrewOnceAFrame)
{
    script.stage(ScriptRun::State::running);
    model.setShowingOutput(true);
    QPlainTextEdit* output = view.scriptOutput()->output();
    int changes = 0;
    QObject::connect(output, &QPlainTextEdit::textChanged, [&changes] { ++changes; });
    QString printed;
    for (int chunk = 0; chunk < 40; ++chunk) {
        printed += QStringLiteral("line %1\n").arg(chunk);
        script.stage(ScriptRun::State::running, printed);
    }
    EXPECT_EQ(output->toPlainText(), QStringLiteral("line 0\n")) << "the first output replaces the placeholder at once";
    ASSERT_TRUE(eventually([&] { return output->toPlainText() == printed; }));
    EXPECT_LE(changes, 3) << "not one refresh per chunk";

    script.stage(ScriptRun::State::finished, QStringLiteral("trimmed"));
    EXPECT_EQ(output->toPlainText(), QStringLiteral("trimmed"));
}

// A keystroke changes the query and ranks the list again, and may close a
// row's verbs or leave a script's output: the body follows once for it all.
TEST_F(PaletteView, EachKeystrokeRefreshesTheBodyOnce)
{
    openOnFavourites();
    const auto refreshesFor = [&](const auto& key) {
        const int before = view.bodyRefreshes();
        if constexpr (std::is_same_v<std::decay_t<decltype(key)>, Qt::Key>)
            QTest::keyClick(view.field(), key);
        else
            QTest::keyClicks(view.field(), key);
        return view.bodyRefreshes() - before;
    };
    EXPECT_EQ(refreshesFor("s"), 1);
    EXPECT_EQ(refreshesFor("l"), 1);
    EXPECT_EQ(refreshesFor(Qt::Key_Backspace), 1);
    EXPECT_EQ(view.body(), view.list()->parentWidget());

    const Action withVerbs = viewRow("files.report", "Report.pdf", "doc", [](ActionFields& row) {
        row.more = {ActionAlternate{"Show in Files", "folder"}};
    });
    model.reload({withVerbs});
    model.setQuery(QStringLiteral("rep"));
    model.showActions(withVerbs);
    ASSERT_TRUE(model.actionsTarget().has_value());
    EXPECT_EQ(refreshesFor("o"), 1) << "typing closes the verbs";
    EXPECT_FALSE(model.actionsTarget().has_value());

    script.stage(ScriptRun::State::running);
    model.setShowingOutput(true);
    ASSERT_EQ(view.body(), view.scriptOutput());
    EXPECT_EQ(refreshesFor("r"), 1) << "typing leaves the output";
    EXPECT_EQ(view.body(), view.list()->parentWidget());
}

TEST_F(PaletteView, RowsShowTheirBadgeAndRunOnAClick)
{
    openOnFavourites();
    model.setQuery(QStringLiteral("s"));
    ASSERT_GE(model.results().size(), 3);
    for (int i = 0; i < model.results().size(); ++i) {
        const Action& row = model.results().at(i);
        const QString expected = row.requirement() ? *row.requirement() : i == 0 ? QStringLiteral("Return") : QString();
        EXPECT_EQ(badgeOf(i), expected) << row.id().toStdString();
    }
    model.setQuery(QString());
    EXPECT_EQ(badgeOf(0), QStringLiteral("Ctrl+1")) << "a favourite shows its number, selected or not";
    EXPECT_EQ(badgeOf(1), QStringLiteral("Ctrl+2"));

    view.show();
    const QModelIndex second = view.list()->model()->index(2, 0);
    const QRect rect = view.list()->visualRect(second);
    QTest::mouseMove(view.list()->viewport(), rect.center());
    QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(ran, QStringList{model.results().at(1).id()});
}

// A short title beside a requirement longer than the row keeps its room,
// at the palette's own width and fonts.
TEST_F(PaletteView, ATitleShowsWholeBesideALongRequirement)
{
    const QString title = QStringLiteral("Clean the keyboard");
    model.reload({viewRow("tool.keyboardCleaning", "Clean the keyboard", "keyboard", [](ActionFields& row) {
        row.requirement = QStringLiteral("Needs access to the keyboard and mouse devices (run tessary-grant-input-access)");
    })});
    model.setQuery(QStringLiteral("clean"));
    view.resize(CommandPaletteView::width, CommandPaletteView::height);
    view.show();
    ASSERT_EQ(model.results().size(), 1);
    QModelIndex index;
    for (int row = 0; row < view.list()->model()->rowCount(); ++row) {
        const QModelIndex each = view.list()->model()->index(row, 0);
        if (each.data(Qt::UserRole + 2).isValid() && each.data(Qt::UserRole + 2).toInt() == 0)
            index = each;
    }
    ASSERT_TRUE(index.isValid());
    QStyleOptionViewItem option;
    option.initFrom(view.list());
    option.widget = view.list();
    option.rect = view.list()->visualRect(index);
    auto* delegate = static_cast<Features::Palette::PaletteRowDelegate*>(view.list()->itemDelegate());
    QFont titleFont = option.font;
    titleFont.setPixelSize(13);
    EXPECT_GE(delegate->textWidth(option, index), QFontMetrics(titleFont).horizontalAdvance(title));
}

// Rows read as their title and requirement; rows standing for a file drag
// out as that file, others do not drag.
TEST_F(PaletteView, RowsReadAloudAndFileRowsDragOutAsTheirFile)
{
    model.reload({viewRow("file.notes", "notes.txt", "doc", [](ActionFields& row) {
                      row.previewURL = QUrl::fromLocalFile(QStringLiteral("/home/a/notes.txt"));
                      row.subtitle = QStringLiteral("~/Documents");
                  }),
                  viewRow("web.docs", "Documentation", "globe", [](ActionFields& row) {
                      row.previewURL = QUrl(QStringLiteral("https://example.org/docs"));
                  }),
                  viewRow("input.type", "Type Snippet", "keyboard", [](ActionFields& row) {
                      row.requirement = QStringLiteral("Needs Accessibility");
                  })});
    QAbstractItemModel& list = *view.list()->model();
    QMap<QString, QModelIndex> byTitle;
    for (int row = 0; row < list.rowCount(); ++row) {
        const QModelIndex index = list.index(row, 0);
        if (!index.data(Qt::UserRole + 1).toBool())
            byTitle.insert(index.data().toString(), index);
    }
    ASSERT_EQ(byTitle.size(), 3);
    EXPECT_EQ(byTitle["notes.txt"].data(Qt::AccessibleTextRole).toString(), QStringLiteral("notes.txt"));
    EXPECT_EQ(byTitle["notes.txt"].data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("~/Documents"));
    EXPECT_EQ(byTitle["Type Snippet"].data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Type Snippet, Needs Accessibility"));

    EXPECT_TRUE(list.flags(byTitle["notes.txt"]) & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(list.flags(byTitle["Documentation"]) & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(list.flags(byTitle["Type Snippet"]) & Qt::ItemIsDragEnabled);
    const std::unique_ptr<QMimeData> dragged(list.mimeData({byTitle["notes.txt"]}));
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->urls(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/a/notes.txt"))});
    EXPECT_EQ(list.mimeData({byTitle["Documentation"]}), nullptr);
}

// The keyboard's selection scrolls its row to the list's bottom edge in a
// short ease-out; the pointer's never scrolls.
TEST_F(PaletteView, OnlyTheKeyboardSelectionScrollsTheList)
{
    QList<Action> rows;
    for (int i = 0; i < 40; ++i)
        rows.append(viewRow(qPrintable(QStringLiteral("row.%1").arg(i)), qPrintable(QStringLiteral("Row %1").arg(i)), "gear"));
    model.reload(rows);
    view.resize(CommandPaletteView::width, CommandPaletteView::height);
    view.show();
    QScrollBar* bar = view.list()->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);

    model.selectionCameFromKeyboard = false;
    model.setSelectedIndex(25);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), 0);

    model.selectionCameFromKeyboard = true;
    model.setSelectedIndex(30);
    EXPECT_LT(bar->value(), 10) << "the list glides rather than jumps";
    const QModelIndex selected = view.list()->model()->index(31, 0); // after the untitled section's gap
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return view.list()->visualRect(selected).bottom() == view.list()->viewport()->height() - 1; }, 2000))
        << view.list()->visualRect(selected).bottom() << " " << view.list()->viewport()->height();
}

TEST_F(PaletteView, RendersOffscreenForScreenshots)
{
    openOnFavourites();
    {
        auto history = historyStore.load();
        history.record(QStringLiteral("input.type"), 100);
        historyStore.save(history);
    }
    model.reload(model.actions());
    saveScreenshot("favourites");

    const ActionAlternate reveal{"Show in Files", "folder"};
    const ActionAlternate copy{"Copy Path", "doc.on.doc"};
    const Action report = viewRow("files.report", "Quarterly report.pdf", "doc", [&](ActionFields& row) {
        row.subtitle = QStringLiteral("~/Documents/Quarterly report.pdf");
        row.more = {reveal, copy};
        row.previewURL = QUrl::fromLocalFile("/tmp/report.pdf");
    });
    model.reload({report, viewRow("system.sleep", "Sleep", "moon"), viewRow("system.restart", "Restart…", "power")});
    model.setQuery(QStringLiteral("re"));
    saveScreenshot("rows");
    model.showActions(report);
    EXPECT_EQ(model.results().size(), 2);
    saveScreenshot("verbs");
    model.hideActions();

    model.beginArguments(viewRow("script.resize", "Resize Images", "photo", [](ActionFields& row) {
        row.subtitle = QStringLiteral("Makes smaller copies beside the originals");
        row.argumentPrompt = ActionArgumentPrompt{.placeholder = "Width in pixels",
                                                  .help = {"$1  width in pixels", "$2  format (png or jpeg)"}};
    }));
    saveScreenshot("argument");
    model.cancelArguments();

    script.took = 9.96;
    script.stage(ScriptRun::State::finished, QStringLiteral("resized 12 images\nwrote ~/Pictures/small\n"));
    model.setShowingOutput(true);
    saveScreenshot("script-output");

    model.setQuery(QStringLiteral("zzzz"));
    saveScreenshot("empty");

    const auto inGroup = [](const char* group) {
        return [group](ActionFields& row) { row.group = QString::fromUtf8(group); };
    };
    model.tryTypingRow.reset(); // a selection opening has no hint row
    model.reload({viewRow("text.upper", "Make Upper Case", "textformat", inGroup("Text")),
                  viewRow("text.search", "Search the Web", "globe", inGroup("Text")),
                  viewRow("text.large", "Show in Large Type", "textformat.size", inGroup("Show"))});
    model.setSelectionTarget(Shell::PaletteTarget{"“The quick brown fox jumps over…”",
                                                  "Selected in Editor, 44 characters", "text.cursor", std::nullopt});
    saveScreenshot("selection");
    EXPECT_EQ(view.field()->placeholderText(), QStringLiteral("Filter what to do with it"));
}

// A path shown short keeps its folder and its name; a sentence keeps how it begins.
TEST(PaletteRowSubtitle, PathsElideInTheMiddleAndSentencesAtTheEnd)
{
    using Features::Palette::PaletteRowDelegate;
    const std::pair<QString, Qt::TextElideMode> cases[] = {
        {QStringLiteral("/home/ada/Documents/Reports/2026/summary.pdf"), Qt::ElideMiddle},
        {QStringLiteral("~/Downloads/archive.tar.gz"), Qt::ElideMiddle},
        {QStringLiteral("plocate has no index yet; update it now with updatedb"), Qt::ElideRight},
        {QStringLiteral("~ is your home"), Qt::ElideRight},
        {QString(), Qt::ElideRight},
    };
    for (const auto& [subtitle, mode] : cases)
        EXPECT_EQ(PaletteRowDelegate::subtitleElision(subtitle), mode) << subtitle.toStdString();
}

// A row's title wins over its badge: a long requirement is cut, down to a
// word's width, before the title is.
TEST(PaletteRowBadge, GivesWayToTheTitle)
{
    using Features::Palette::PaletteRowDelegate;
    const struct {
        int room, title, badge, shown;
    } cases[] = {
        {500, 150, 200, 200}, // both whole
        {500, 300, 240, 192}, // the badge takes what is left
        {500, 480, 240, 48},  // never less than a word
        {500, 480, 30, 30},   // a short badge stays whole
    };
    for (const auto& row : cases)
        EXPECT_EQ(PaletteRowDelegate::badgeWidthBeside(row.room, row.title, row.badge), row.shown) << row.title;
}

// Requirements beside short titles, in the palette's own fonts at its own
// width: each badge is drawn whole, read from the text the list drew; one
// beside a long title is cut at its end, after a whole word.
TEST_F(PaletteView, BadgesAreDrawnWholeWhereTheyHaveRoomAndCutOnAWordWhereNot)
{
    const QStringList requirements{"No index", "No sound server answers", "Only one display",
                                   "No focus session is running", "Needs a shortcut", "No image on the clipboard",
                                   "Not available on this computer"};
    QList<Action> rows;
    for (const QString& requirement : requirements)
        rows << viewRow(("row." + requirement).toUtf8().constData(), "Cycle output", "speaker",
                        [&](ActionFields& row) { row.requirement = requirement; });
    const QString longRequirement = QStringLiteral("Needs access to the keyboard and mouse devices (run tessary-grant-input-access)");
    rows << viewRow("row.long", "Cycle the keyboard's backlight through each of its levels", "keyboard",
                    [&](ActionFields& row) { row.requirement = longRequirement; });
    model.reload(rows);
    model.setQuery(QStringLiteral("cycle"));
    view.resize(CommandPaletteView::width, CommandPaletteView::height);
    view.show();
    QStringList drawn;
    for (const Tests::DrawnText& text : Tests::drawnTexts(*view.list()))
        drawn << text.text;
    const QString among = drawn.join(" | ");
    saveScreenshot("badges");
    for (const QString& requirement : requirements)
        EXPECT_TRUE(drawn.contains(requirement)) << requirement.toStdString() << " among " << among.toStdString();
    EXPECT_TRUE(std::any_of(drawn.cbegin(), drawn.cend(), [&](const QString& text) {
        return text.endsWith(QChar(0x2026)) && longRequirement.startsWith(text.chopped(1) + u' ');
    })) << among.toStdString();
}
