#include "Features/ScreenText/AnnotationDocument.h"
#include "Features/ScreenText/CaptureFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace Features::ScreenText;

namespace {

QImage annotationDocumentTestImage(int width = 800, int height = 600)
{
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Drags from `from` to `to` in view points at one point per pixel.
void annotationDocumentTestDrag(AnnotationDocument& document, QList<QPointF> points)
{
    const AnnotationLayout identity{1, {0, 0}, {800, 600}};
    for (const QPointF& point : points)
        document.dragChanged(point, identity);
    document.dragEnded();
}

} // namespace

TEST(AnnotationDocument, LineWidthFollowsTheCaptureSize)
{
    EXPECT_DOUBLE_EQ(AnnotationDocument(annotationDocumentTestImage(3024, 1964), {}, {}).lineWidth(), 7.56);
    EXPECT_DOUBLE_EQ(AnnotationDocument(annotationDocumentTestImage(800, 600), {}, {}).lineWidth(), 3);
}

TEST(AnnotationDocument, UndoAndRedoStepsAreNamedAndKeepTheMarks)
{
    AnnotationDocument document(annotationDocumentTestImage(), {}, {});
    annotationDocumentTestDrag(document, {{10, 10}, {100, 100}});
    document.setTool(Annotation::Tool::rectangle);
    annotationDocumentTestDrag(document, {{10, 10}, {100, 100}});
    ASSERT_EQ(document.annotations().size(), 2);
    EXPECT_EQ(document.undoStack().text(0), "Arrow");
    EXPECT_EQ(document.undoStack().text(1), "Box");
    EXPECT_NE(document.rendered(), document.image());

    const Annotation second = document.annotations().at(1);
    document.undoStack().undo();
    EXPECT_EQ(document.annotations().size(), 1);
    document.undoStack().redo();
    ASSERT_EQ(document.annotations().size(), 2);
    EXPECT_EQ(document.annotations().at(1).id, second.id);

    document.undoStack().undo();
    document.undoStack().undo();
    EXPECT_TRUE(document.annotations().isEmpty());
    EXPECT_EQ(document.rendered(), document.image());
    document.setTool(Annotation::Tool::redact);
    annotationDocumentTestDrag(document, {{10, 10}, {50, 50}});
    EXPECT_FALSE(document.undoStack().canRedo());
    EXPECT_EQ(document.annotations().size(), 1);
}

TEST(AnnotationDocument, DragsMakeRectanglesOfPositiveSizeInEveryDirection)
{
    struct Case {
        QPointF from, to;
        bool kept;
    };
    const Case cases[] = {
        {{50, 50}, {50, 50}, false},  // a click
        {{50, 50}, {53, 90}, false},  // 3 × 40
        {{50, 50}, {54, 54}, true},   // 4 × 4
        {{90, 80}, {10, 20}, true},   // up and left
        {{10, 80}, {90, 20}, true},   // up and right
        {{90, 20}, {10, 80}, true},   // down and left
    };
    for (const Case& test : cases) {
        AnnotationDocument document(annotationDocumentTestImage(), {}, {});
        document.setTool(Annotation::Tool::rectangle);
        annotationDocumentTestDrag(document, {test.from, test.to});
        ASSERT_EQ(document.annotations().size(), test.kept ? 1 : 0) << test.to.x();
        EXPECT_FALSE(document.draft());
        EXPECT_FALSE(document.dragStart());
        if (test.kept && test.from.x() != 50) {
            EXPECT_EQ(std::get<Annotation::Rectangle>(document.annotations().front().kind).rect, QRectF(10, 20, 80, 60));
        }
    }
}

TEST(AnnotationDocument, APenStrokeGrowsByOnePointPerMoveAndKeepsOneId)
{
    AnnotationDocument document(annotationDocumentTestImage(), {}, {});
    document.setTool(Annotation::Tool::pen);
    const AnnotationLayout identity{1, {0, 0}, {800, 600}};
    document.dragChanged({10, 10}, identity);
    ASSERT_TRUE(document.draft());
    const QUuid id = document.draft()->id;
    EXPECT_EQ(std::get<Annotation::Pen>(document.draft()->kind).points, QList<QPointF>({{10, 10}, {10, 10}}));
    document.dragChanged({20, 15}, identity);
    document.dragChanged({30, 25}, identity);
    EXPECT_EQ(document.draft()->id, id);
    EXPECT_EQ(std::get<Annotation::Pen>(document.draft()->kind).points.size(), 4);
    document.dragEnded();
    ASSERT_EQ(document.annotations().size(), 1);
    EXPECT_EQ(document.annotations().front().id, id);
    EXPECT_EQ(document.undoStack().text(0), "Pen");
}

TEST(AnnotationDocument, TextIsPlacedThroughTheLayoutAndCommittedUnlessBlank)
{
    AnnotationDocument document(annotationDocumentTestImage(), {}, {});
    document.setTool(Annotation::Tool::text);
    const AnnotationLayout half{0.5, {10, 10}, {400, 300}};
    document.dragChanged({110, 60}, half);
    document.dragChanged({150, 90}, half);
    document.dragEnded();
    ASSERT_TRUE(document.textPoint());
    EXPECT_EQ(*document.textPoint(), QPointF(200, 100));
    EXPECT_TRUE(document.textFocused());
    EXPECT_FALSE(document.draft());

    document.setTextEntry(QStringLiteral("   "));
    document.commitText();
    EXPECT_FALSE(document.textPoint());
    EXPECT_TRUE(document.annotations().isEmpty());

    document.dragChanged({110, 60}, half);
    document.dragEnded();
    document.setTextEntry(QStringLiteral("Later"));
    document.cancelText();
    EXPECT_FALSE(document.textPoint());
    EXPECT_TRUE(document.annotations().isEmpty());

    document.dragChanged({110, 60}, half);
    document.dragEnded();
    document.setTextEntry(QStringLiteral(" Hello "));
    document.setColour(Annotation::Colour::green);
    document.commitText();
    ASSERT_EQ(document.annotations().size(), 1);
    const Annotation& mark = document.annotations().front();
    EXPECT_EQ(mark.kind, Annotation::Kind(Annotation::Text{{200, 100}, QStringLiteral(" Hello ")}));
    EXPECT_EQ(mark.colour, Annotation::Colour::green);
    EXPECT_EQ(document.textEntry(), QString());
}

TEST(AnnotationDocument, EachExportIsANewPrivateFile)
{
    QTemporaryDir root;
    const QString folder = CaptureFiles::temporaryDirectory(root.path());
    ASSERT_FALSE(folder.isEmpty());
    AnnotationDocument document(annotationDocumentTestImage(), {}, [folder](const QImage& image) -> std::optional<QString> {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG"))
            return std::nullopt;
        const QString path = CaptureFiles::temporaryPath(folder, QStringLiteral("png"), QStringLiteral("annotated"));
        if (!CaptureFiles::writeNew(path, png))
            return std::nullopt;
        return path;
    });
    const std::optional<QString> first = document.exportImage();
    const std::optional<QString> second = document.exportImage();
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_TRUE(QFileInfo(*first).fileName().startsWith("annotated-"));
    EXPECT_EQ(QFileInfo(*first).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_EQ(QImage(*second).size(), QSize(800, 600));
}

TEST(AnnotationLayout, TheImageIsCentredAndNeverEnlarged)
{
    const AnnotationLayout large = AnnotationLayout::forCanvas({1000, 800}, {800, 600});
    EXPECT_EQ(large.scale, 1);
    EXPECT_EQ(large.origin, QPointF(100, 100));
    const AnnotationLayout small = AnnotationLayout::forCanvas({400, 400}, {800, 600});
    EXPECT_DOUBLE_EQ(small.scale, 0.5);
    EXPECT_EQ(small.origin, QPointF(0, 50));
    EXPECT_EQ(small.toImage({100, 100}), QPointF(200, 100));
    EXPECT_EQ(small.toView({200, 100}), QPointF(100, 100));
}

TEST(AnnotationLayout, TheFirstWindowFitsTheCaptureWithinTheScreen)
{
    const QSizeF small = AnnotationLayout::windowContentSize({800, 600}, AnnotationLayout::Screen{2, {2000, 1500}});
    EXPECT_EQ(small, QSizeF(620, 380));
    const QSizeF large = AnnotationLayout::windowContentSize({4000, 3000}, AnnotationLayout::Screen{1, {1224, 743.75}});
    EXPECT_NEAR(large.width(), 974.8, 0.05);
    EXPECT_NEAR(large.height(), 743.75, 0.01);
    // No screen: scale 2 in 1190 × 765.
    const QSizeF none = AnnotationLayout::windowContentSize({4000, 3000}, std::nullopt);
    EXPECT_NEAR(none.height(), 765, 0.01);
}
