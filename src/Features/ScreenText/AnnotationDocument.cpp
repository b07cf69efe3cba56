#include "Features/ScreenText/AnnotationDocument.h"

#include "Features/ScreenText/AnnotationRenderer.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Features::ScreenText {

namespace {

// One undoable change of the list: redo puts the new list, undo the old.
class AnnotationDocumentStep : public QUndoCommand {
public:
    AnnotationDocumentStep(AnnotationDocument& document, QList<Annotation> before, QList<Annotation> after,
                           const QString& name)
        : QUndoCommand(name)
        , m_document(document)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
    }

    void undo() override { m_document.apply(m_before); }
    void redo() override { m_document.apply(m_after); }

private:
    AnnotationDocument& m_document;
    QList<Annotation> m_before;
    QList<Annotation> m_after;
};

} // namespace

AnnotationDocument::AnnotationDocument(QImage image, QString source, Exporter exporter, QObject* parent)
    : QObject(parent)
    , m_image(std::move(image))
    , m_source(std::move(source))
    , m_exporter(std::move(exporter))
    , m_rendered(m_image)
    , m_lineWidth(std::max(qreal(std::max(m_image.width(), m_image.height())) / 400, qreal(3)))
    , m_undo(std::make_unique<QUndoStack>())
{
}

AnnotationDocument::~AnnotationDocument()
{
    // The steps refer to this document: gone before it is.
    m_undo.reset();
}

void AnnotationDocument::setTool(Annotation::Tool tool)
{
    if (tool == m_tool)
        return;
    m_tool = tool;
    emit changed();
}

void AnnotationDocument::setColour(Annotation::Colour colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    emit changed();
}

void AnnotationDocument::apply(const QList<Annotation>& marks)
{
    m_annotations = marks;
    m_rendered = AnnotationRenderer::render(m_image, m_annotations).value_or(m_image);
    emit changed();
}

void AnnotationDocument::add(const Annotation& mark)
{
    if (!mark.isDrawable())
        return;
    QList<Annotation> after = m_annotations;
    after.append(mark);
    // Pushing runs the step's redo, which applies the new list.
    m_undo->push(new AnnotationDocumentStep(*this, m_annotations, std::move(after), Annotation::actionName(mark.kind)));
}

std::optional<QString> AnnotationDocument::exportImage() const
{
    if (!m_exporter)
        return std::nullopt;
    return m_exporter(m_rendered);
}

void AnnotationDocument::dragChanged(const QPointF& view, const AnnotationLayout& layout)
{
    const QPointF point = layout.toImage(view);
    if (!m_dragStart) {
        m_dragStart = point;
        if (m_tool == Annotation::Tool::text) {
            // An unfinished text is dropped; the field moves here.
            m_textPoint = point;
            m_textEntry.clear();
            m_textFocused = true;
            emit interactionChanged();
            return;
        }
    }
    if (m_tool == Annotation::Tool::text)
        return;
    m_draft = shape(*m_dragStart, point);
    emit interactionChanged();
}

void AnnotationDocument::dragEnded()
{
    const std::optional<Annotation> draft = std::exchange(m_draft, std::nullopt);
    m_dragStart.reset();
    if (draft)
        add(*draft);
    emit interactionChanged();
}

Annotation AnnotationDocument::shape(const QPointF& from, const QPointF& to) const
{
    Annotation mark;
    mark.id = m_draft ? m_draft->id : QUuid::createUuid();
    mark.colour = m_colour;
    mark.lineWidth = m_lineWidth;
    const QRectF rect(QPointF(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                      QSizeF(std::abs(to.x() - from.x()), std::abs(to.y() - from.y())));
    switch (m_tool) {
    case Annotation::Tool::arrow:
        mark.kind = Annotation::Arrow{from, to};
        break;
    case Annotation::Tool::pen: {
        const Annotation::Pen* stroke = m_draft ? std::get_if<Annotation::Pen>(&m_draft->kind) : nullptr;
        // The first event of a stroke holds the start point twice.
        QList<QPointF> points = stroke ? stroke->points : QList<QPointF>{from};
        points.append(to);
        mark.kind = Annotation::Pen{std::move(points)};
        break;
    }
    case Annotation::Tool::text:
        mark.kind = Annotation::Text{from, QString()};
        break;
    case Annotation::Tool::rectangle:
        mark.kind = Annotation::Rectangle{rect};
        break;
    case Annotation::Tool::highlight:
        mark.kind = Annotation::Highlight{rect};
        break;
    case Annotation::Tool::pixelate:
        mark.kind = Annotation::Pixelate{rect};
        break;
    case Annotation::Tool::redact:
        mark.kind = Annotation::Redact{rect};
        break;
    }
    return mark;
}

void AnnotationDocument::commitText()
{
    if (m_textPoint) {
        Annotation mark;
        mark.id = QUuid::createUuid();
        mark.kind = Annotation::Text{*m_textPoint, m_textEntry};
        mark.colour = m_colour;
        mark.lineWidth = m_lineWidth;
        add(mark);
    }
    m_textPoint.reset();
    m_textEntry.clear();
    m_textFocused = false;
    emit interactionChanged();
}

void AnnotationDocument::cancelText()
{
    m_textPoint.reset();
    m_textFocused = false;
    emit interactionChanged();
}

} // namespace Features::ScreenText
