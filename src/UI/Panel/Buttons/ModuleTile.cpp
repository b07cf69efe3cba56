#include "UI/Panel/Buttons/ModuleTile.h"

#include "UI/Kit/Symbols.h"
#include "UI/Panel/Buttons/ModuleBackground.h"
#include "UI/Panel/Buttons/ModuleButtonStyle.h"
#include "UI/Panel/PanelColours.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace UI {

namespace {

constexpr int tileSymbolSize = 12;
constexpr int tileMinimumHeight = 50;
// The width the lines ask for, whatever they say: the grid's columns share
// the panel's width, and a longer line is elided.
constexpr int tileTextWidth = 96;

QPixmap tileDisc(const QString& symbol, const ModuleTile::Look& look, qreal ratio)
{
    QPixmap disc(QSize(ModuleTile::discSize, ModuleTile::discSize) * ratio);
    disc.setDevicePixelRatio(ratio);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.disc);
    painter.drawEllipse(QRectF(0, 0, ModuleTile::discSize, ModuleTile::discSize));
    const qreal offset = (ModuleTile::discSize - tileSymbolSize) / 2.0;
    painter.drawPixmap(QPointF(offset, offset), Symbols::tinted(symbol, look.symbol, tileSymbolSize, ratio));
    return disc;
}

QFont tileFont(const QFont& base, int pixelSize, QFont::Weight weight)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace

ModuleTile::ModuleTile(const Fields& fields, QWidget* parent)
    : QAbstractButton(parent)
    , m_fields(fields)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::pressed, this, [this] { showPressed(true); });
    connect(this, &QAbstractButton::released, this, [this] { showPressed(false); });
    showFields();
}

void ModuleTile::showPressed(bool pressed)
{
    if (!pressed) {
        setGraphicsEffect(nullptr); // deletes it
        return;
    }
    auto* style = new ModuleButtonStyle;
    style->setPressed(true);
    setGraphicsEffect(style); // the tile owns it
}

void ModuleTile::setLeftBehind(bool leftBehind)
{
    if (leftBehind == m_leftBehind)
        return;
    m_leftBehind = leftBehind;
    update();
}

void ModuleTile::setCarried(bool carried)
{
    m_carried = carried;
    update();
}

QColor ModuleTile::backdrop() const
{
    // An opaque window shows its own colour under the card's clear parts,
    // and the card is of that colour too; through a see-through one the
    // desktop may show, and a carried tile lies over other tiles.
    if (m_carried || window()->testAttribute(Qt::WA_TranslucentBackground))
        return Qt::transparent;
    return palette().color(QPalette::Window);
}

void ModuleTile::mouseReleaseEvent(QMouseEvent* event)
{
    // A click may open a section and so delete the home grid with its tiles.
    const QPointer<ModuleTile> alive(this);
    QAbstractButton::mouseReleaseEvent(event);
    // A release away from the plate, as at the end of a drag, lets the tile
    // up without a `released` signal.
    if (alive && !isDown())
        showPressed(false);
}

bool ModuleTile::hitButton(const QPoint& position) const
{
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), ModuleBackground::cornerRadius, ModuleBackground::cornerRadius);
    return plate.contains(QPointF(position));
}

void ModuleTile::setFields(const Fields& fields)
{
    if (fields == m_fields)
        return;
    m_fields = fields;
    showFields();
}

ModuleTile::Look ModuleTile::look() const
{
    return lookFor(m_fields.isActive, m_fields.tint, PanelColours::from(palette()));
}

ModuleTile::Look ModuleTile::lookFor(bool isActive, const std::optional<QColor>& tint, const PanelColours& colours)
{
    if (!isActive)
        return {PanelColours::withOpacity(colours.primary, 0.1), colours.primary, colours.secondary};
    return {tint.value_or(colours.accent), Qt::white, tint.value_or(colours.secondary)};
}

QFont ModuleTile::titleFont() const
{
    return tileFont(font(), 12, QFont::DemiBold);
}

QFont ModuleTile::statusFont() const
{
    return tileFont(font(), 10, QFont::Normal);
}

void ModuleTile::showFields()
{
    m_disc = tileDisc(m_fields.symbol, look(), devicePixelRatioF());
    m_titleHeight = QFontMetrics(titleFont()).height();
    m_statusHeight = QFontMetrics(statusFont()).height();
    // What the lines said to a screen reader when they were labels.
    setAccessibleName(m_fields.title);
    setAccessibleDescription(m_fields.status);
    m_drawing.forget();
    update();
    updateGeometry();
}

QSize ModuleTile::sizeHint() const
{
    const int lines = m_titleHeight + lineSpacing + m_statusHeight;
    return {padding + discSize + padding + tileTextWidth + padding,
            std::max(tileMinimumHeight, padding + std::max(discSize, lines) + padding)};
}

QSize ModuleTile::minimumSizeHint() const
{
    return {padding + discSize + padding + padding, sizeHint().height()};
}

void ModuleTile::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange: showFields(); break;
    default: break;
    }
    QAbstractButton::changeEvent(event);
}

void ModuleTile::paintEvent(QPaintEvent*)
{
    if (m_leftBehind)
        return;
    m_drawing.paint(
        *this,
        [this](QPainter& painter) {
            ModuleBackground::paint(painter, QRectF(rect()), palette());
            drawOnPlate(painter);
        },
        backdrop());
}

void ModuleTile::drawOnPlate(QPainter& painter) const
{
    const QRect inside = rect().adjusted(padding, padding, -padding, -padding);
    painter.drawPixmap(QPointF(inside.left(), inside.top() + (inside.height() - discSize) / 2.0), m_disc);
    const int lines = m_titleHeight + lineSpacing + m_statusHeight;
    const QRect text(inside.left() + discSize + padding, inside.top(), inside.width() - discSize - padding, inside.height());
    painter.setClipRect(text);
    const int top = text.top() + (text.height() - lines) / 2;
    constexpr int oneLine = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    painter.setFont(titleFont());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(text.left(), top, text.width(), m_titleHeight), oneLine,
                     painter.fontMetrics().elidedText(m_fields.title, Qt::ElideRight, text.width()));
    painter.setFont(statusFont());
    painter.setPen(look().status);
    painter.drawText(QRect(text.left(), top + m_titleHeight + lineSpacing, text.width(), m_statusHeight), oneLine,
                     painter.fontMetrics().elidedText(m_fields.status, Qt::ElideRight, text.width()));
}

} // namespace UI
