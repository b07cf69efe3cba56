#include "UI/HUDPanel.h"

#include "UI/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int symbolSize = 20;

// A theme's one-colour ("-symbolic") variant takes the tint; a full-colour
// icon would lose its inner lines to it and keeps its own colours.
QPixmap tinted(const QIcon& icon, const QColor& tint, qreal devicePixelRatio)
{
    const QIcon symbolic = icon.name().isEmpty() ? QIcon() : QIcon::fromTheme(icon.name() + QStringLiteral("-symbolic"));
    if (symbolic.isNull())
        return icon.pixmap(QSize(symbolSize, symbolSize), devicePixelRatio);
    QPixmap pixmap = symbolic.pixmap(QSize(symbolSize, symbolSize), devicePixelRatio);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), tint);
    return pixmap;
}

} // namespace

HUDPanel::HUDPanel()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowTransparentForInput)
    , m_symbol(new QLabel(this))
    , m_text(new QLabel(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);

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
    m_symbol->setPixmap(tinted(Symbols::icon(symbol), tint, devicePixelRatioF()));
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
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Window);
    fill.setAlpha(235);
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlpha(40);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = capsule.height() / 2;
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(capsule, radius, radius);
}
