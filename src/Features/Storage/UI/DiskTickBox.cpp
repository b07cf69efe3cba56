#include "Features/Storage/UI/DiskTickBox.h"

#include "UI/Kit/TextStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace Features::Storage {

namespace {
constexpr int tickBoxSide = 15;
} // namespace

DiskTickBox::DiskTickBox(State state, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_state(state)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(label);
    setAccessibleDescription(accessibilityValue(state));
    setFixedSize(sizeHint());
}

void DiskTickBox::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    setAccessibleDescription(accessibilityValue(state));
    update();
}

QString DiskTickBox::symbol(State state)
{
    switch (state) {
    case State::off: return QStringLiteral("square");
    case State::partial: return QStringLiteral("minus.square.fill");
    case State::on: return QStringLiteral("checkmark.square.fill");
    }
    return {};
}

QString DiskTickBox::accessibilityValue(State state)
{
    switch (state) {
    case State::off: return QStringLiteral("not ticked");
    case State::partial: return QStringLiteral("partly ticked");
    case State::on: return QStringLiteral("ticked");
    }
    return {};
}

QSize DiskTickBox::sizeHint() const
{
    return {tickBoxSide + 3, tickBoxSide + 3};
}

void DiskTickBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(0, 0, tickBoxSide, tickBoxSide).translated((width() - tickBoxSide) / 2.0,
                                                                           (height() - tickBoxSide) / 2.0);
    if (m_state == State::off) {
        painter.setPen(QPen(UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary), 1.3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
    QPen mark(palette().color(QPalette::HighlightedText), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(mark);
    const qreal unit = tickBoxSide / 15.0;
    if (m_state == State::partial) {
        painter.drawLine(QPointF(box.left() + 4 * unit, box.center().y()), QPointF(box.right() - 4 * unit, box.center().y()));
        return;
    }
    QPainterPath tick;
    tick.moveTo(box.left() + 3.8 * unit, box.top() + 7.8 * unit);
    tick.lineTo(box.left() + 6.4 * unit, box.top() + 10.4 * unit);
    tick.lineTo(box.left() + 11.4 * unit, box.top() + 4.8 * unit);
    painter.drawPath(tick);
}

} // namespace Features::Storage
