#include "Support/Eventually.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"
#include "Support/ShownPicture.h"
#include "UI/Overlays/RenameFieldPanel.h"
#include "UI/Overlays/RenameFieldView.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using UI::RenameFieldPanel;

namespace {

class RenameFieldPanelTest : public ::testing::Test {
protected:
    FileTree tree;
    Platform::Fake::FakeOwnWindows ownWindows;
    RenameFieldPanel panel{ownWindows};
    QStringList renamed;

    UI::RenameFieldView* open(const QString& name)
    {
        panel.show(tree.filePath(name), [this](const QString& path) { renamed.append(path); });
        if (!eventually([&] { return panel.panel() != nullptr; }))
            return nullptr;
        return panel.panel();
    }

    // Types over the whole field and presses Return.
    static void typeAndReturn(UI::RenameFieldView* view, const QString& text)
    {
        view->field()->selectAll();
        QTest::keyClicks(view->field(), text);
        QTest::keyClick(view->field(), Qt::Key_Return);
    }

    QStringList files() const { return QDir(tree.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
};

} // namespace

TEST_F(RenameFieldPanelTest, SelectsTheNamePartAndRenamesKeepingTheExtension)
{
    tree.write("report.pdf", "pdf");
    UI::RenameFieldView* view = open("report.pdf");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->field()->text(), "report.pdf");
    EXPECT_EQ(view->field()->selectedText(), "report");
    EXPECT_EQ(view->message()->text(), "Return renames, Escape cancels. Nothing is ever overwritten.");
    EXPECT_EQ(view->size(), QSize(380, 110));
    EXPECT_EQ(view->message()->textFormat(), Qt::PlainText);

    QTest::keyClicks(view->field(), "summary");
    QTest::keyClick(view->field(), Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return !renamed.isEmpty(); }));
    EXPECT_EQ(renamed, QStringList{tree.filePath("summary.pdf")});
    EXPECT_EQ(panel.panel(), nullptr);
    EXPECT_EQ(files(), QStringList{"summary.pdf"});
}

TEST_F(RenameFieldPanelTest, SelectsAFoldersWholeNameAndAddsNoExtension)
{
    QDir(tree.path()).mkdir("Photos.2024");
    UI::RenameFieldView* view = open("Photos.2024");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->field()->selectedText(), "Photos.2024");
    QTest::keyClicks(view->field(), "Holiday");
    QTest::keyClick(view->field(), Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return !renamed.isEmpty(); }));
    EXPECT_EQ(files(), QStringList{"Holiday"});
}

TEST_F(RenameFieldPanelTest, ARefusedNameIsExplainedInOrangeAndThePanelStays)
{
    tree.write("a.txt", "mine");
    tree.write("b.txt", "other");
    UI::RenameFieldView* view = open("a.txt");
    ASSERT_TRUE(view);
    const QColor hint = view->message()->palette().color(QPalette::WindowText);
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {"x/y", "That name cannot be used."},
        {"b", "Something is already called that."},
        {"   ", "A name is needed."},
    };
    for (const auto& c : cases) {
        typeAndReturn(view, c.typed);
        ASSERT_TRUE(eventually([&] { return view->message()->text() == c.message; })) << c.typed.toStdString();
        EXPECT_EQ(panel.panel(), view);
        EXPECT_EQ(view->field()->text(), c.typed);
    }
    EXPECT_NE(view->message()->palette().color(QPalette::WindowText), hint);
    EXPECT_TRUE(renamed.isEmpty());
    EXPECT_EQ(files(), QStringList({"a.txt", "b.txt"}));
}

TEST_F(RenameFieldPanelTest, TheSameNameOrEscapeClosesWithoutRenaming)
{
    tree.write("a.txt", "mine");
    UI::RenameFieldView* view = open("a.txt");
    ASSERT_TRUE(view);
    typeAndReturn(view, "a");
    ASSERT_TRUE(eventually([&] { return panel.panel() == nullptr; }));

    view = open("a.txt");
    ASSERT_TRUE(view);
    QTest::keyClicks(view->field(), "b");
    QTest::keyClick(view->field(), Qt::Key_Escape);
    ASSERT_TRUE(eventually([&] { return panel.panel() == nullptr; }));
    EXPECT_TRUE(renamed.isEmpty());
    EXPECT_EQ(files(), QStringList{"a.txt"});
}

TEST_F(RenameFieldPanelTest, ASecondRenameReplacesTheFirstAndLeavingThePanelCancels)
{
    tree.write("a.txt", "a");
    tree.write("b.txt", "b");
    QPointer<UI::RenameFieldView> first = open("a.txt");
    ASSERT_TRUE(first);
    UI::RenameFieldView* second = open("b.txt");
    ASSERT_TRUE(second);
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(!first || !first->isVisible());
    EXPECT_EQ(second->field()->text(), "b.txt");

    // Another window takes the focus: the panel goes and nothing is renamed.
    QWidget other;
    other.show();
    ASSERT_TRUE(eventually([&] { return second->isActiveWindow(); }));
    other.activateWindow();
    ASSERT_TRUE(eventually([&] { return panel.panel() == nullptr; }));
    EXPECT_TRUE(renamed.isEmpty());
    EXPECT_EQ(files(), QStringList({"a.txt", "b.txt"}));
}

TEST_F(RenameFieldPanelTest, SitsAboveTheMiddleOfThePointersScreen)
{
    tree.write("report.pdf", "pdf");
    UI::RenameFieldView* view = open("report.pdf");
    ASSERT_TRUE(view);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(view->geometry().center().x(), area.center().x(), 2);
    EXPECT_NEAR(view->geometry().bottom(), area.center().y() - 0.16 * area.height(), 2);
}

TEST_F(RenameFieldPanelTest, RendersOffscreenForScreenshots)
{
    tree.write("Quarterly report.pdf", "pdf");
    tree.write("Summary.pdf", "pdf");
    UI::RenameFieldView* view = open("Quarterly report.pdf");
    ASSERT_TRUE(view);
    typeAndReturn(view, "Summary");
    ASSERT_TRUE(eventually([&] { return view->message()->text() == "Something is already called that."; }));
    const QImage image = shownPicture(*view, QSize(), QStringLiteral("rename-field.png"));
    EXPECT_EQ(image.size(), QSize(380, 110) * view->devicePixelRatio());
}
