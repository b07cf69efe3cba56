#pragma once

#include "Features/ScreenText/Annotation.h"
#include "Features/ScreenText/AnnotationLayout.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QUndoStack;

namespace Features::ScreenText {

// The editing state of one annotation window: the capture, its marks with
// their undo history, the tool and colour, the rendered result, and what the
// canvas's drags and text placing make of them. GUI thread.
class AnnotationDocument : public QObject {
    Q_OBJECT

public:
    // Writes a finished image as a new temporary capture; its path, or
    // nothing when it could not be written.
    using Exporter = std::function<std::optional<QString>(const QImage&)>;

    AnnotationDocument(QImage image, QString source, Exporter exporter, QObject* parent = nullptr);
    ~AnnotationDocument() override;

    const QImage& image() const { return m_image; }
    const QString& source() const { return m_source; }
    const QList<Annotation>& annotations() const { return m_annotations; }
    const QImage& rendered() const { return m_rendered; }
    Annotation::Tool tool() const { return m_tool; }
    void setTool(Annotation::Tool tool);
    Annotation::Colour colour() const { return m_colour; }
    void setColour(Annotation::Colour colour);
    qreal lineWidth() const { return m_lineWidth; }
    QUndoStack& undoStack() { return *m_undo; }

    // Keeps a drawable mark as one undo step named after its kind.
    void add(const Annotation& mark);
    // The rendered image as a new "annotated" temporary capture.
    std::optional<QString> exportImage() const;

    // The canvas: drags in view points through the layout.
    void dragChanged(const QPointF& view, const AnnotationLayout& layout);
    void dragEnded();
    Annotation shape(const QPointF& from, const QPointF& to) const;
    void setTextEntry(const QString& text) { m_textEntry = text; }
    void commitText();
    void cancelText();

    const std::optional<QPointF>& dragStart() const { return m_dragStart; }
    const std::optional<Annotation>& draft() const { return m_draft; }
    const std::optional<QPointF>& textPoint() const { return m_textPoint; }
    const QString& textEntry() const { return m_textEntry; }
    bool textFocused() const { return m_textFocused; }

    // Replaces the list and renders again; what undo and redo call.
    void apply(const QList<Annotation>& marks);

signals:
    // The marks, the rendered image, the tool or the colour changed.
    void changed();
    // The draft or the text field changed.
    void interactionChanged();

private:
    QImage m_image;
    QString m_source;
    Exporter m_exporter;
    QList<Annotation> m_annotations;
    QImage m_rendered;
    Annotation::Tool m_tool = Annotation::Tool::arrow;
    Annotation::Colour m_colour = Annotation::Colour::red;
    qreal m_lineWidth = 3;
    std::unique_ptr<QUndoStack> m_undo;

    std::optional<QPointF> m_dragStart;
    std::optional<Annotation> m_draft;
    std::optional<QPointF> m_textPoint;
    QString m_textEntry;
    bool m_textFocused = false;
};

} // namespace Features::ScreenText
