#include "Features/ScreenText/UI/AnnotationWindow.h"

#include "Base/Text/KeyNames.h"
#include "Features/ScreenText/AnnotationDocument.h"
#include "Features/ScreenText/UI/AnnotationCanvas.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::ScreenText {

namespace {

struct AnnotationWindowToolEntry {
    Annotation::Tool tool;
    const char* symbol;
    const char* tooltip;
};

constexpr AnnotationWindowToolEntry annotationWindowTools[] = {
    {Annotation::Tool::arrow, "arrow.up.right", "Arrow"},
    {Annotation::Tool::rectangle, "rectangle", "Box"},
    {Annotation::Tool::pen, "scribble", "Pen"},
    {Annotation::Tool::highlight, "highlighter", "Highlight"},
    {Annotation::Tool::text, "textformat", "Text"},
    {Annotation::Tool::pixelate, "square.grid.3x3.fill", "Pixelate"},
    {Annotation::Tool::redact, "rectangle.fill", "Redact"},
};

bool annotationWindowUsesColour(Annotation::Tool tool)
{
    return tool == Annotation::Tool::arrow || tool == Annotation::Tool::rectangle || tool == Annotation::Tool::pen
        || tool == Annotation::Tool::text;
}

// A 16-point circle of the colour, ringed strongly when it is the current one.
class AnnotationWindowSwatch : public QAbstractButton {
public:
    AnnotationWindowSwatch(QColor colour, QWidget* parent)
        : QAbstractButton(parent)
        , m_colour(colour)
    {
        setCheckable(true);
        setFixedSize(18, 18);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(1, 1, 16, 16);
        painter.setBrush(m_colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(circle);
        QColor ring = palette().color(QPalette::WindowText);
        ring.setAlphaF(isChecked() ? 0.9f : 0.2f);
        const qreal width = isChecked() ? 2 : 1;
        painter.setPen(QPen(ring, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    }

private:
    QColor m_colour;
};

QString annotationWindowTitleCase(const QString& raw)
{
    return raw.left(1).toUpper() + raw.mid(1);
}

} // namespace

AnnotationWindow::AnnotationWindow(std::unique_ptr<AnnotationDocument> document, Hooks hooks, QWidget* parent)
    : QMainWindow(parent)
    , m_document(std::move(document))
    , m_hooks(std::move(hooks))
{
    setWindowTitle(QStringLiteral("Annotate"));
    setMinimumSize(620, 380);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(12, 10, 12, 10);
    toolbar->setSpacing(10);

    // The tool picker: one segment per tool.
    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (const AnnotationWindowToolEntry& entry : annotationWindowTools) {
        auto* button = new QToolButton(content);
        button->setIcon(UI::Symbols::icon(QString::fromLatin1(entry.symbol)));
        button->setToolTip(QString::fromLatin1(entry.tooltip));
        button->setAccessibleName(QString::fromLatin1(entry.tooltip));
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::NoFocus);
        group->addButton(button);
        segments->addWidget(button);
        const Annotation::Tool tool = entry.tool;
        connect(button, &QToolButton::clicked, this, [this, tool] { m_document->setTool(tool); });
        m_tools.append({tool, button});
    }
    toolbar->addLayout(segments);

    m_swatchRow = new QWidget(content);
    auto* swatches = new QHBoxLayout(m_swatchRow);
    swatches->setContentsMargins(0, 0, 0, 0);
    swatches->setSpacing(4);
    for (Annotation::Colour colour : Annotation::colours()) {
        auto* swatch = new AnnotationWindowSwatch(Annotation::colourValue(colour), m_swatchRow);
        const QString name = annotationWindowTitleCase(Annotation::rawValue(colour));
        swatch->setToolTip(name);
        swatch->setAccessibleName(name);
        connect(swatch, &QAbstractButton::clicked, this, [this, colour] { m_document->setColour(colour); });
        swatches->addWidget(swatch);
        m_swatches.append({colour, swatch});
    }
    toolbar->addWidget(m_swatchRow);

    m_note = new QLabel(QStringLiteral("Not for secrets: use Redact"), content);
    UI::TextStyle::setPixelSize(m_note, 11);
    // Its room kept while it is hidden, so the window is opened wide enough
    // for the whole note and never squeezes it when pixelate is chosen.
    QSizePolicy noteRoom(QSizePolicy::Fixed, QSizePolicy::Preferred);
    noteRoom.setRetainSizeWhenHidden(true);
    m_note->setSizePolicy(noteRoom);
    QPalette orange = m_note->palette();
    orange.setColor(QPalette::WindowText, Annotation::colourValue(Annotation::Colour::orange));
    m_note->setPalette(orange);
    toolbar->addWidget(m_note);
    toolbar->addStretch(1);

    m_undo = new QToolButton(content);
    m_undo->setIcon(UI::Symbols::icon(QStringLiteral("arrow.uturn.backward")));
    m_undo->setToolTip(
        QStringLiteral("Undo (%1)").arg(Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("z"))));
    m_undo->setAccessibleName(QStringLiteral("Undo"));
    m_undo->setFocusPolicy(Qt::NoFocus);
    connect(m_undo, &QToolButton::clicked, this, [this] { m_document->undoStack().undo(); });
    toolbar->addWidget(m_undo);

    auto* copyButton = new QPushButton(QStringLiteral("Copy"), content);
    copyButton->setToolTip(QStringLiteral("Copy the marked up image"));
    m_copy = copyButton;
    m_pin = new QPushButton(QStringLiteral("Pin"), content);
    m_save = new QPushButton(QStringLiteral("Save"), content);
    for (QAbstractButton* button : {m_copy, m_pin, m_save}) {
        button->setFocusPolicy(Qt::NoFocus);
        toolbar->addWidget(button);
    }
    connect(m_copy, &QAbstractButton::clicked, this, &AnnotationWindow::copy);
    connect(m_pin, &QAbstractButton::clicked, this, &AnnotationWindow::pin);
    connect(m_save, &QAbstractButton::clicked, this, &AnnotationWindow::save);
    // Ctrl+S saves as the button does; Ctrl+C comes through the Edit menu.
    auto* saveKeys = new QAction(QStringLiteral("Save"), this);
    saveKeys->setShortcut(QKeySequence::Save);
    connect(saveKeys, &QAction::triggered, this, &AnnotationWindow::save);
    addAction(saveKeys);

    m_copiedNote = new QLabel(QStringLiteral("Copied"), content);
    UI::TextStyle::setPixelSize(m_copiedNote, 11);
    m_copiedNote->setForegroundRole(QPalette::PlaceholderText);
    m_copiedNote->hide();
    toolbar->addWidget(m_copiedNote);

    column->addLayout(toolbar);
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);
    m_canvas = new AnnotationCanvas(*m_document, content);
    column->addWidget(m_canvas, 1);
    setCentralWidget(content);
    // Never narrower than its toolbar: the tools, the note and the buttons whole.
    setMinimumWidth(std::max(minimumWidth(), content->minimumSizeHint().width()));

    connect(m_document.get(), &AnnotationDocument::changed, this, &AnnotationWindow::refresh);
    connect(&m_document->undoStack(), &QUndoStack::canUndoChanged, this, &AnnotationWindow::refresh);
    // Pinning comes with the pinned images; until then the button stays, greyed.
    m_pin->setEnabled(bool(m_hooks.pin));
    refresh();
    m_canvas->setFocus();
}

AnnotationWindow::~AnnotationWindow()
{
    // The document's undo stack says it emptied as it goes: nothing here
    // listens by then. The canvas refers to the document: widgets go first.
    m_document->undoStack().disconnect(this);
    m_document->disconnect(this);
    delete takeCentralWidget();
}

QAbstractButton* AnnotationWindow::toolButton(Annotation::Tool tool) const
{
    for (const auto& [each, button] : m_tools)
        if (each == tool)
            return button;
    return nullptr;
}

QList<QAbstractButton*> AnnotationWindow::swatches() const
{
    QList<QAbstractButton*> buttons;
    for (const auto& entry : m_swatches)
        buttons.append(entry.second);
    return buttons;
}

void AnnotationWindow::refresh()
{
    const Annotation::Tool tool = m_document->tool();
    for (const auto& [each, button] : m_tools)
        button->setChecked(each == tool);
    for (const auto& [colour, swatch] : m_swatches) {
        swatch->setChecked(colour == m_document->colour());
        swatch->update();
    }
    m_swatchRow->setVisible(annotationWindowUsesColour(tool));
    m_note->setVisible(tool == Annotation::Tool::pixelate);
    m_undo->setEnabled(m_document->undoStack().canUndo() || !m_document->annotations().isEmpty());
}

void AnnotationWindow::copy()
{
    const std::optional<QString> path = m_document->exportImage();
    if (!path || !m_hooks.copy || !m_hooks.copy(*path))
        return;
    m_copiedNote->show();
    // Each copy hides the note 1.5 s after itself, as the earlier ones do.
    auto* reset = new QTimer(this);
    reset->setSingleShot(true);
    connect(reset, &QTimer::timeout, this, [this, reset] {
        m_copiedResets.removeOne(reset);
        reset->deleteLater();
        m_copiedNote->hide();
    });
    m_copiedResets.append(reset);
    reset->start(copiedMilliseconds);
}

void AnnotationWindow::pin()
{
    if (const std::optional<QString> path = m_document->exportImage(); path && m_hooks.pin)
        m_hooks.pin(*path);
}

void AnnotationWindow::save()
{
    const std::optional<QString> path = m_document->exportImage();
    if (!path || !m_hooks.save)
        return;
    if (const Base::Result<QString> kept = m_hooks.save(*path); kept && m_hooks.reveal)
        m_hooks.reveal(*kept);
}

} // namespace Features::ScreenText
