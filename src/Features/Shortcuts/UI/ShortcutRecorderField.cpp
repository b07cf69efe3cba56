#include "Features/Shortcuts/UI/ShortcutRecorderField.h"

#include "Core/Shortcuts/ShortcutKeyEvent.h"
#include "Features/Shortcuts/UI/ShortcutRecorderAccessible.h"
#include "UI/Kit/Symbols.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace Features::Shortcuts {

namespace {

constexpr uint32_t returnKey = 36;
constexpr uint32_t spaceKey = 49;
constexpr uint32_t keypadEnterKey = 76;
constexpr uint32_t deleteKey = 51;
constexpr uint32_t forwardDeleteKey = 117;
constexpr uint32_t escapeKey = 53;

const QColor recorderOrange(255, 149, 0);

bool holdsCommandOptionOrControl(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::MetaModifier | Qt::AltModifier | Qt::ControlModifier);
}

} // namespace

const QString ShortcutRecorderField::instruction = QStringLiteral("Press keys, Delete to clear, Esc to cancel");

ShortcutRecorderField::ShortcutRecorderField(Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
{
    // Before anything asks for a field's interface, which is then kept.
    static const bool accessible = [] {
        QAccessible::installFactory(&ShortcutRecorderAccessible::factory);
        return true;
    }();
    Q_UNUSED(accessible);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(m_label);
    setAccessibleDescription(instruction);
    refreshToolTip();
}

ShortcutRecorderField::~ShortcutRecorderField()
{
    setRecording(false);
}

void ShortcutRecorderField::setShortcut(const Shortcut& shortcut)
{
    if (shortcut == m_shortcut)
        return;
    m_shortcut = shortcut;
    refreshToolTip();
    updateGeometry();
    update();
}

void ShortcutRecorderField::setLabel(const QString& label)
{
    m_label = label;
    setAccessibleName(label);
    update();
}

void ShortcutRecorderField::setProblem(const std::optional<QString>& problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    refreshToolTip();
    updateGeometry();
    update();
}

QString ShortcutRecorderField::displayText() const
{
    if (m_recording)
        return QStringLiteral("Press keys");
    if (m_notice)
        return *m_notice;
    return m_shortcut ? m_shortcut->displayString() : QStringLiteral("Click to set");
}

QString ShortcutRecorderField::accessibleValue() const
{
    if (m_recording)
        return QStringLiteral("Recording");
    QString value = m_shortcut ? m_shortcut->displayString() : QStringLiteral("Not set");
    if (m_problem)
        value += QStringLiteral(", ") + *m_problem;
    return value;
}

void ShortcutRecorderField::startRecording()
{
    // Only a field on screen can take the keyboard.
    if (!isVisible())
        return;
    setFocus(Qt::OtherFocusReason);
    setRecording(true);
}

void ShortcutRecorderField::clear()
{
    setRecording(false);
    if (!m_shortcut)
        return;
    setShortcut(std::nullopt);
    if (onChange)
        onChange(std::nullopt);
    announce(m_label + QStringLiteral(" cleared"));
}

void ShortcutRecorderField::setRecording(bool recording)
{
    if (recording == m_recording)
        return;
    m_recording = recording;
    if (recording) {
        if (m_hooks.suspendHotKeys)
            m_hooks.suspendHotKeys();
        m_notice.reset();
        announce(QStringLiteral("Recording. ") + instruction);
    } else if (m_hooks.resumeHotKeys) {
        m_hooks.resumeHotKeys();
    }
    update();
}

bool ShortcutRecorderField::event(QEvent* event)
{
    // While recording a combination such as Ctrl+W is the field's key press,
    // never the window's shortcut.
    if (event->type() == QEvent::ShortcutOverride && m_recording) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool ShortcutRecorderField::focusNextPrevChild(bool next)
{
    // Tab while recording is a key like any other, and keeps the focus here.
    if (m_recording)
        return false;
    return QWidget::focusNextPrevChild(next);
}

void ShortcutRecorderField::keyPressEvent(QKeyEvent* event)
{
    if (m_recording) {
        event->accept();
        record(*event);
        return;
    }
    const auto key = Core::ShortcutKeyEvent::fromQt(*event);
    if (key && !holdsCommandOptionOrControl(event->modifiers())) {
        if (key->keyCode == returnKey || key->keyCode == spaceKey || key->keyCode == keypadEnterKey) {
            startRecording();
            event->accept();
            return;
        }
        if (key->keyCode == deleteKey || key->keyCode == forwardDeleteKey) {
            clear();
            event->accept();
            return;
        }
    }
    event->ignore();
}

void ShortcutRecorderField::record(const QKeyEvent& event)
{
    const auto key = Core::ShortcutKeyEvent::fromQt(event);
    if (!key)
        return;
    if (key->keyCode == deleteKey || key->keyCode == forwardDeleteKey) {
        clear();
        return;
    }
    if (key->keyCode == escapeKey) {
        setRecording(false);
        announce(QStringLiteral("Cancelled"));
        return;
    }
    const auto candidate = Core::GlobalShortcut::fromEvent(*key);
    if (!candidate)
        return;
    // Recording stops first, so the suspended hot keys are back before the
    // owner registers its new one.
    setRecording(false);
    if (candidate == m_shortcut)
        return;
    if (refusal) {
        if (const auto holder = refusal(*candidate, m_shortcut)) {
            showNotice(QStringLiteral("Used by ") + *holder);
            announce(candidate->displayString() + QStringLiteral(" is already used by ") + *holder
                     + QStringLiteral(". Nothing changed."));
            return;
        }
    }
    setShortcut(candidate);
    if (onChange)
        onChange(candidate);
    announce(m_label + QStringLiteral(" set to ") + candidate->displayString());
}

void ShortcutRecorderField::showNotice(const QString& notice)
{
    m_notice = notice;
    const int generation = ++m_noticeGeneration;
    update();
    if (!m_hooks.later)
        return;
    m_hooks.later(noticeMs, [field = QPointer(this), generation] {
        if (!field || field->m_noticeGeneration != generation)
            return;
        field->m_notice.reset();
        field->update();
    });
}

bool ShortcutRecorderField::showsClearButton() const
{
    return m_shortcut && !m_recording && !m_notice;
}

QRectF ShortcutRecorderField::clearButtonRect() const
{
    return {width() - 20.0, (height() - 16.0) / 2, 16, 16};
}

void ShortcutRecorderField::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (m_shortcut && !m_recording && clearButtonRect().adjusted(-3, -3, 3, 3).contains(event->position())) {
        clear();
        return;
    }
    startRecording();
}

void ShortcutRecorderField::focusOutEvent(QFocusEvent* event)
{
    setRecording(false);
    QWidget::focusOutEvent(event);
}

void ShortcutRecorderField::hideEvent(QHideEvent* event)
{
    // A closing window hides its fields: the hot keys come back.
    setRecording(false);
    QWidget::hideEvent(event);
}

void ShortcutRecorderField::refreshToolTip()
{
    setToolTip(m_problem ? *m_problem + QStringLiteral(". ") + instruction : instruction);
}

void ShortcutRecorderField::announce(const QString& text) const
{
    if (m_hooks.announce)
        m_hooks.announce(text);
}

bool ShortcutRecorderField::warns() const
{
    return (m_problem || m_notice) && !m_recording;
}

QRectF ShortcutRecorderField::textRect() const
{
    QRectF area = rect();
    if (warns())
        area.adjust(16, 0, 0, 0);
    if (showsClearButton())
        area.adjust(0, 0, -18, 0);
    return area.adjusted(2, 0, -2, 0);
}

QFont ShortcutRecorderField::textFont() const
{
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    return font;
}

QSize ShortcutRecorderField::sizeHint() const
{
    // The keys at rest, with their clear mark and warning sign, and room
    // either side; "Press keys" and a notice take what is left.
    const QString keys = m_shortcut ? m_shortcut->displayString() : QStringLiteral("Click to set");
    qreal width = QFontMetricsF(textFont()).horizontalAdvance(keys) + 4 + 12;
    if (m_shortcut)
        width += 18;
    if (m_problem)
        width += 16;
    return {std::max(120, int(std::ceil(width))), 22};
}

bool ShortcutRecorderField::showsWholeText() const
{
    return QFontMetricsF(textFont()).horizontalAdvance(displayText()) <= textRect().width();
}

void ShortcutRecorderField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const QColor accent = colours.color(QPalette::Highlight);
    const QColor text = colours.color(QPalette::WindowText);
    const bool warning = warns();

    QColor fill = m_recording ? accent : warning ? recorderOrange : text;
    fill.setAlphaF(m_recording ? 0.15f : warning ? 0.12f : 0.07f);
    QColor stroke = m_recording ? accent : warning ? recorderOrange : text;
    if (!m_recording && !warning)
        stroke.setAlphaF(0.16f);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    painter.fillPath(outline, fill);
    painter.setPen(QPen(hasFocus() ? accent : stroke, 1));
    painter.drawPath(outline);

    if (warning) {
        const QPixmap sign = UI::Symbols::tinted(QStringLiteral("exclamationmark.triangle.fill"), recorderOrange, 10,
                                                 devicePixelRatioF());
        painter.drawPixmap(QPointF(6, (height() - 10) / 2.0), sign);
    }
    if (showsClearButton()) {
        QColor tertiary = text;
        tertiary.setAlphaF(0.3f);
        painter.drawPixmap(clearButtonRect().topLeft() + QPointF(2.5, 2.5),
                           UI::Symbols::tinted(QStringLiteral("xmark.circle.fill"), tertiary, 11, devicePixelRatioF()));
    }

    QColor textColour = text;
    if (m_recording || !m_shortcut)
        textColour.setAlphaF(0.55f);
    if (m_notice && !m_recording)
        textColour = recorderOrange;
    painter.setFont(textFont());
    painter.setPen(textColour);
    const QRectF area = textRect();
    painter.drawText(area, Qt::AlignCenter, painter.fontMetrics().elidedText(displayText(), Qt::ElideRight, int(area.width())));
}

} // namespace Features::Shortcuts
