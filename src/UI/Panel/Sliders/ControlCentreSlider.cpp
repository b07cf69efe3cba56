#include "UI/Panel/Sliders/ControlCentreSlider.h"

#include "UI/Kit/Symbols.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelGeometry.h"
#include "UI/Panel/RoundedPlate.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace UI {

namespace {

constexpr int sliderSymbolSize = 11;

QPainterPath capsule(const QRectF& rect)
{
    QPainterPath path;
    const qreal radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

RoundedPlate capsulePlate(qreal width, int height, const QColor& fill)
{
    return {QSizeF(width, height), height / 2.0, fill, {}, {}};
}

// Screen readers meet the slider as a standard slider over 0...1.
class ControlCentreSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ControlCentreSliderAccessible(ControlCentreSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return slider()->label();
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return PanelGeometry::unitClamped(slider()->value()); }
    void setCurrentValue(const QVariant& value) override { slider()->edit(value.toDouble()); }
    QVariant maximumValue() const override { return 1.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.01; }

private:
    ControlCentreSlider* slider() const { return static_cast<ControlCentreSlider*>(widget()); }
};

QAccessibleInterface* controlCentreSliderAccessibleFor(const QString& key, QObject* object)
{
    if (key == QLatin1String(ControlCentreSlider::staticMetaObject.className()) && object && object->isWidgetType())
        return new ControlCentreSliderAccessible(static_cast<ControlCentreSlider*>(object));
    return nullptr;
}

} // namespace

ControlCentreSlider::ControlCentreSlider(const QString& symbol, const QString& label, int height, QWidget* parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_label(label)
    , m_height(height)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(controlCentreSliderAccessibleFor);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
}

void ControlCentreSlider::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    update();
}

void ControlCentreSlider::setSymbol(const QString& symbol)
{
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    m_symbolRatio = 0;
    update();
}

QSize ControlCentreSlider::sizeHint() const
{
    return {m_height * 6, m_height};
}

void ControlCentreSlider::edit(double value)
{
    const double clamped = PanelGeometry::unitClamped(value);
    setValue(clamped);
    emit valueEdited(clamped);
}

void ControlCentreSlider::editAt(qreal x)
{
    edit(PanelGeometry::sliderValueAt(x, width(), m_height));
}

void ControlCentreSlider::paintEvent(QPaintEvent*)
{
    const PanelColours colours = PanelColours::from(palette());
    QPainter painter(this);
    capsulePlate(width(), m_height, PanelColours::withOpacity(colours.primary, 0.12)).paint(painter, QPointF(0, 0));
    capsulePlate(PanelGeometry::sliderFillWidth(m_value, width(), m_height), m_height, Qt::white)
        .paint(painter, QPointF(0, 0));
    const qreal inset = (m_height - sliderSymbolSize) / 2.0;
    painter.drawPixmap(QPointF(inset, inset), symbolPixmap());
}

const QPixmap& ControlCentreSlider::symbolPixmap()
{
    // Drawing the symbol reads the icon theme's file; the slider repaints on
    // every showing and every step of a drag.
    const qreal ratio = devicePixelRatioF();
    if (m_symbolRatio != ratio) {
        m_symbolPixmap = Symbols::tinted(m_symbol, PanelColours::withOpacity(Qt::black, 0.55), sliderSymbolSize, ratio);
        m_symbolRatio = ratio;
    }
    return m_symbolPixmap;
}

void ControlCentreSlider::mousePressEvent(QMouseEvent* event)
{
    m_dragging = capsule(QRectF(rect())).contains(event->position());
    if (!m_dragging) {
        event->ignore();
        return;
    }
    editAt(event->position().x());
}

void ControlCentreSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        editAt(event->position().x());
}

void ControlCentreSlider::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

} // namespace UI
