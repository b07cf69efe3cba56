#include "UI/Overlays/HUDPanel.h"

#include "UI/Kit/RoundedWindowShape.h"
#include "UI/Kit/TaskBarless.h"
#include "UI/Kit/Symbols.h"
#include "UI/Overlays/OverlayCapsule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace UI {

namespace {
constexpr int symbolSize = 20;
} // namespace

HUDPanel::HUDPanel(Platform::OwnWindows& windows)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowTransparentForInput)
    , m_seeThrough(RoundedWindowShape::desktopShowsThrough())
    , m_symbol(new QLabel(this))
    , m_text(new QLabel(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground, m_seeThrough);
    setFocusPolicy(Qt::NoFocus);
    TaskBarless::keep(*this, windows, TaskBarless::Kind::notification);

    m_symbol->setFixedSize(symbolSize, symbolSize);
    m_text->setTextFormat(Qt::PlainText); // messages carry names from outside
    m_text->setWordWrap(false);
    QFont font = m_text->font();
    font.setWeight(QFont::Medium);
    m_text->setFont(font);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(10);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    row->setSizeConstraint(QLayout::SetFixedSize);
}

void HUDPanel::setMessage(const QString& text, const QString& symbol, const QColor& tint)
{
    m_symbol->setPixmap(Symbols::tinted(symbol, tint, symbolSize, devicePixelRatioF()));
    m_text->setText(text);
    adjustSize();
}

QString HUDPanel::text() const
{
    return m_text->text();
}

void HUDPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    OverlayCapsule::paint(painter, rect(), palette());
}

void HUDPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    cutToCapsule();
}

void HUDPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    cutToCapsule();
}

void HUDPanel::cutToCapsule()
{
    if (!m_seeThrough)
        RoundedWindowShape::cut(*this, height() / 2.0);
}

} // namespace UI
