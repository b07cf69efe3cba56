#include "Features/ScreenText/AnnotationDocument.h"
#include "Features/ScreenText/CaptureFiles.h"
#include "Features/ScreenText/UI/AnnotationCanvas.h"
#include "Features/ScreenText/UI/AnnotationWindow.h"
#include "Features/ScreenText/UI/AnnotationWindowController.h"

#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/ShownPicture.h"
#include "UI/Kit/EditMenu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QMenuBar>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace Features::ScreenText;

namespace {

// A controller whose exports land in a private folder of the test's own.
struct AnnotationWindowTestRig {
    FileTree files;
    QString folder = CaptureFiles::temporaryDirectory(files.path());
    QStringList copied;
    QStringList pinned;
    QStringList saved;
    QStringList revealed;
    AnnotationWindowController controller{hooks()};

    AnnotationWindowController::Hooks hooks()
    {
        AnnotationWindowController::Hooks hooks;
        hooks.window.copy = [this](const QString& path) {
            copied.append(path);
            return true;
        };
        hooks.window.pin = [this](const QString& path) { pinned.append(path); };
        hooks.window.save = [this](const QString& path) -> Base::Result<QString> {
            saved.append(path);
            return files.filePath("kept.png");
        };
        hooks.window.reveal = [this](const QString& path) { revealed.append(path); };
        // The application's menus, as the feature gives every window.
        hooks.menus = [](AnnotationWindow& window) { UI::EditMenu::install(window, {{}, {}, nullptr}); };
        hooks.exporter = [this](const QImage& image) -> std::optional<QString> {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            const QString path = CaptureFiles::temporaryPath(folder, QStringLiteral("png"), QStringLiteral("annotated"));
            if (!CaptureFiles::writeNew(path, png))
                return std::nullopt;
            return path;
        };
        return hooks;
    }

    QString capture(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(230, 236, 245));
        QPainter painter(&image);
        painter.fillRect(QRect(40, 40, size.width() / 2, 60), QColor(60, 110, 200));
        painter.setPen(Qt::black);
        painter.drawText(QRect(40, 130, size.width() - 80, 40), Qt::AlignLeft, QStringLiteral("Account 4721 0093 1182"));
        painter.end();
        const QString path = files.filePath(QStringLiteral("capture-%1.png").arg(size.width()));
        image.save(path);
        return path;
    }
};

void annotationWindowTestDrag(AnnotationWindow& window, QPoint from, QPoint to)
{
    QWidget& canvas = window.canvas();
    QTest::mousePress(&canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(&canvas, (from + to) / 2);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), canvas.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&canvas, &move);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, to);
}

} // namespace

TEST(AnnotationWindow, OpensANewWindowPerCallAndNothingForAFileThatIsNoImage)
{
    AnnotationWindowTestRig rig;
    const QString capture = rig.capture({800, 600});
    rig.files.write("notes.png", "not a picture");
    EXPECT_EQ(rig.controller.open(rig.files.filePath("notes.png")), nullptr);
    AnnotationWindow* first = rig.controller.open(capture);
    AnnotationWindow* second = rig.controller.open(capture);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->windowTitle(), "Annotate");
    EXPECT_EQ(rig.controller.windows().size(), 2);

    annotationWindowTestDrag(*first, {100, 100}, {200, 180});
    EXPECT_EQ(first->document().annotations().size(), 1);
    EXPECT_TRUE(second->document().annotations().isEmpty());
    first->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rig.controller.windows(), QList<AnnotationWindow*>{second});
    AnnotationWindow* reopened = rig.controller.open(capture);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->document().annotations().isEmpty());
}

TEST(AnnotationWindow, SwatchesShowOnlyForColouredToolsAndPixelateWarns)
{
    AnnotationWindowTestRig rig;
    AnnotationWindow* window = rig.controller.open(rig.capture({800, 600}));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->swatches().size(), 7);
    EXPECT_EQ(window->swatches().at(0)->toolTip(), "Red");
    EXPECT_EQ(window->toolButton(Annotation::Tool::rectangle)->toolTip(), "Box");
    for (Annotation::Tool tool : Annotation::tools()) {
        window->toolButton(tool)->click();
        EXPECT_EQ(window->document().tool(), tool);
        const bool coloured = tool == Annotation::Tool::arrow || tool == Annotation::Tool::rectangle
                           || tool == Annotation::Tool::pen || tool == Annotation::Tool::text;
        EXPECT_EQ(window->swatches().at(0)->isVisibleTo(window), coloured) << Annotation::rawValue(tool).toStdString();
        EXPECT_EQ(window->secretsNote()->isVisibleTo(window), tool == Annotation::Tool::pixelate);
    }
    EXPECT_EQ(window->secretsNote()->text(), "Not for secrets: use Redact");
}

TEST(AnnotationWindow, UndoWakesWithTheFirstMarkAndEveryCopyWritesANewFile)
{
    AnnotationWindowTestRig rig;
    AnnotationWindow* window = rig.controller.open(rig.capture({800, 600}));
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->undoButton()->isEnabled());
    window->toolButton(Annotation::Tool::rectangle)->click();
    annotationWindowTestDrag(*window, {120, 100}, {260, 200});
    EXPECT_TRUE(window->undoButton()->isEnabled());

    // The Edit menu's Undo and Redo reach the canvas as it has the focus.
    QMetaObject::invokeMethod(&window->canvas(), "undo");
    EXPECT_TRUE(window->document().annotations().isEmpty());
    QMetaObject::invokeMethod(&window->canvas(), "redo");
    EXPECT_EQ(window->document().annotations().size(), 1);

    for (int copy = 0; copy < 3; ++copy)
        window->copyButton()->click();
    EXPECT_EQ(rig.copied.size(), 3);
    EXPECT_EQ(QSet<QString>(rig.copied.begin(), rig.copied.end()).size(), 3);
    EXPECT_TRUE(window->copiedNote()->isVisibleTo(window));
    EXPECT_TRUE(eventually([&] { return !window->copiedNote()->isVisibleTo(window); }));

    window->pinButton()->click();
    window->saveButton()->click();
    EXPECT_EQ(rig.pinned.size(), 1);
    EXPECT_EQ(rig.saved.size(), 1);
    EXPECT_EQ(rig.revealed, QStringList{rig.files.filePath("kept.png")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->document().annotations().size(), 1);
}

TEST(AnnotationWindow, TextIsTypedInAFieldAtThePointAndReturnCommitsIt)
{
    AnnotationWindowTestRig rig;
    AnnotationWindow* window = rig.controller.open(rig.capture({400, 300}));
    ASSERT_TRUE(window);
    window->resize(800, 600);
    QApplication::processEvents();
    window->toolButton(Annotation::Tool::text)->click();
    const AnnotationLayout layout = window->canvas().layout();
    const QPoint at = layout.toView({50, 60}).toPoint();
    QTest::mouseClick(&window->canvas(), Qt::LeftButton, {}, at);
    QLineEdit* field = window->canvas().textField();
    ASSERT_TRUE(field->isVisible());
    EXPECT_EQ(field->pos(), at);
    EXPECT_EQ(field->width(), 220);
    EXPECT_EQ(field->placeholderText(), "Type, then Return");
    QTest::keyClicks(field, "Hello");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(field->isVisible());
    ASSERT_EQ(window->document().annotations().size(), 1);
    EXPECT_EQ(std::get<Annotation::Text>(window->document().annotations().front().kind).text, "Hello");

    QTest::mouseClick(&window->canvas(), Qt::LeftButton, {}, at);
    QTest::keyClicks(field, "Gone");
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(window->document().annotations().size(), 1);
}

TEST(AnnotationWindow, ScreenshotWithEveryToolsMark)
{
    AnnotationWindowTestRig rig;
    AnnotationWindow* window = rig.controller.open(rig.capture({900, 520}));
    ASSERT_TRUE(window);
    AnnotationDocument& document = window->document();
    const auto mark = [&](Annotation::Kind kind, Annotation::Colour colour) {
        document.add(Annotation{QUuid::createUuid(), std::move(kind), colour, document.lineWidth()});
    };
    mark(Annotation::Highlight{{30, 30, 300, 80}}, Annotation::Colour::red);
    mark(Annotation::Pixelate{{40, 125, 330, 40}}, Annotation::Colour::red);
    mark(Annotation::Redact{{400, 125, 120, 40}}, Annotation::Colour::red);
    mark(Annotation::Arrow{{700, 400}, {480, 90}}, Annotation::Colour::red);
    mark(Annotation::Rectangle{{560, 220, 260, 120}}, Annotation::Colour::blue);
    mark(Annotation::Pen{{{100, 400}, {140, 360}, {180, 420}, {220, 370}, {260, 430}}}, Annotation::Colour::green);
    mark(Annotation::Text{{90, 250}, QStringLiteral("Check this total")}, Annotation::Colour::orange);
    window->toolButton(Annotation::Tool::pixelate)->click();
    EXPECT_EQ(document.annotations().size(), 7);
    shownPicture(*window, QSize(960, 640), "annotation-editor.png");
}

// The Edit menu's Copy and Ctrl+S reach the window whether the canvas or the
// menu bar holds the focus, as its buttons do.
TEST(AnnotationWindow, CtrlCCopiesAndCtrlSSavesWhereverTheFocusIs)
{
    AnnotationWindowTestRig rig;
    AnnotationWindow* window = rig.controller.open(rig.capture({800, 600}));
    ASSERT_TRUE(window);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (QWidget* focus : {static_cast<QWidget*>(&window->canvas()), static_cast<QWidget*>(window->menuBar())}) {
        const std::string where = focus == window->menuBar() ? "the menu bar" : "the canvas";
        focus->setFocus();
        const qsizetype copies = rig.copied.size();
        QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(rig.copied.size(), copies + 1) << where;
        const qsizetype saves = rig.saved.size();
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(rig.saved.size(), saves + 1) << where;
    }
    EXPECT_EQ(rig.revealed.size(), 2) << "each kept file is shown in the file manager";
}

// A narrow capture: the pixelate note still shows whole.
TEST(AnnotationWindow, ThePixelateNoteIsNeverCut)
{
    AnnotationWindowTestRig rig;
    AnnotationWindow* window = rig.controller.open(rig.capture({240, 160}));
    ASSERT_TRUE(window);
    window->toolButton(Annotation::Tool::pixelate)->click();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    QLabel* note = window->secretsNote();
    ASSERT_TRUE(note->isVisible());
    EXPECT_GE(note->width(), note->sizeHint().width()) << "the note is " << note->width() << " of " << note->sizeHint().width();
    const QRect inWindow(note->mapTo(window, QPoint()), note->size());
    EXPECT_TRUE(window->rect().contains(inWindow)) << "at " << inWindow.x() << "+" << inWindow.width() << " of " << window->width();
}
