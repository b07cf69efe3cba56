#include "Features/ScreenText/UI/AnnotationCanvas.h"

#include "Features/ScreenText/AnnotationDocument.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QUndoStack>

#include <algorithm>
#include <functional>

namespace Features::ScreenText {

namespace {

// Escape in the text field drops the text.
class AnnotationCanvasTextField : public QLineEdit {
public:
    AnnotationCanvasTextField(std::function<void()> cancel, QWidget* parent)
        : QLineEdit(parent)
        , m_cancel(std::move(cancel))
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            m_cancel();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    std::function<void()> m_cancel;
};

QRectF annotationCanvasViewRect(const QRectF& rect, const AnnotationLayout& layout)
{
    const QRectF normal = rect.normalized();
    return QRectF(layout.toView(normal.topLeft()), normal.size() * layout.scale);
}

} // namespace

AnnotationCanvas::AnnotationCanvas(AnnotationDocument& document, QWidget* parent)
    : QWidget(parent)
    , m_document(document)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_textField = new AnnotationCanvasTextField([&document] { document.cancelText(); }, this);
    m_textField->setPlaceholderText(QStringLiteral("Type, then Return"));
    m_textField->setFixedWidth(textFieldWidth);
    m_textField->hide();
    connect(m_textField, &QLineEdit::textEdited, this, [&document](const QString& text) { document.setTextEntry(text); });
    connect(m_textField, &QLineEdit::returnPressed, this, [&document] { document.commitText(); });
    connect(&document, &AnnotationDocument::changed, this, qOverload<>(&QWidget::update));
    connect(&document, &AnnotationDocument::interactionChanged, this, [this] {
        placeTextField();
        update();
    });
}

AnnotationLayout AnnotationCanvas::layout() const
{
    return AnnotationLayout::forCanvas(QSizeF(size()), m_document.image().size());
}

void AnnotationCanvas::undo()
{
    m_document.undoStack().undo();
}

void AnnotationCanvas::redo()
{
    m_document.undoStack().redo();
}

void AnnotationCanvas::placeTextField()
{
    const std::optional<QPointF>& point = m_document.textPoint();
    if (!point) {
        if (m_textField->isVisible()) {
            const bool hadFocus = m_textField->hasFocus();
            m_textField->hide();
            m_textField->clear();
            if (hadFocus)
                setFocus();
        }
        return;
    }
    m_textField->move(layout().toView(*point).toPoint());
    if (m_textField->text() != m_document.textEntry())
        m_textField->setText(m_document.textEntry());
    m_textField->show();
    if (m_document.textFocused())
        m_textField->setFocus();
}

void AnnotationCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    const AnnotationLayout current = layout();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(current.origin, current.size), m_document.rendered());
    if (const std::optional<Annotation>& draft = m_document.draft())
        paintDraft(painter, *draft, current);
}

void AnnotationCanvas::paintDraft(QPainter& painter, const Annotation& mark, const AnnotationLayout& layout)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = Annotation::colourValue(mark.colour);
    const qreal width = std::max(mark.lineWidth * layout.scale, qreal(1.5));
    if (const auto* arrow = std::get_if<Annotation::Arrow>(&mark.kind)) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        painter.drawLine(layout.toView(arrow->from), layout.toView(arrow->to));
    } else if (const auto* box = std::get_if<Annotation::Rectangle>(&mark.kind)) {
        QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.drawRect(annotationCanvasViewRect(box->rect, layout));
    } else if (const auto* stroke = std::get_if<Annotation::Pen>(&mark.kind)) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPolygonF line;
        for (const QPointF& point : stroke->points)
            line.append(layout.toView(point));
        painter.drawPolyline(line);
    } else if (const auto* highlight = std::get_if<Annotation::Highlight>(&mark.kind)) {
        QColor yellow = Annotation::colourValue(Annotation::Colour::yellow);
        yellow.setAlphaF(0.4f);
        painter.fillRect(annotationCanvasViewRect(highlight->rect, layout), yellow);
    } else if (const auto* pixelate = std::get_if<Annotation::Pixelate>(&mark.kind)) {
        QPen pen(Qt::white, 1.5);
        pen.setDashPattern({5 / 1.5, 4 / 1.5});
        painter.setPen(pen);
        painter.drawRect(annotationCanvasViewRect(pixelate->rect, layout));
    } else if (const auto* redact = std::get_if<Annotation::Redact>(&mark.kind)) {
        painter.fillRect(annotationCanvasViewRect(redact->rect, layout), Qt::black);
    }
    painter.restore();
}

void AnnotationCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus();
    m_document.dragChanged(event->position(), layout());
}

void AnnotationCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        m_document.dragChanged(event->position(), layout());
}

void AnnotationCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_document.dragEnded();
}

void AnnotationCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeTextField();
}

} // namespace Features::ScreenText
