#include "UI/Panel/Buttons/PillMenu.h"

#include "UI/Kit/Symbols.h"
#include "UI/Panel/PanelColours.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace UI {

namespace {

constexpr int pillPadding = 10;
constexpr int pillSpacing = 4;
constexpr int chevronSize = 8;

} // namespace

PillMenu::PillMenu(const QString& title, const QColor& tint, const QString& accessibleLabel, Items items,
                   QWidget* parent)
    : QToolButton(parent)
    , m_title(title)
    , m_tint(tint)
    , m_items(std::move(items))
    , m_menu(new QMenu(this))
{
    setMenu(m_menu);
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(pillHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(accessibleLabel);
    setAccessibleDescription(title);
    setToolTip(title);
    connect(m_menu, &QMenu::aboutToShow, this, &PillMenu::fillMenu);
}

void PillMenu::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    setAccessibleDescription(title);
    setToolTip(title);
    updateGeometry();
    update();
}

void PillMenu::setTint(const QColor& tint)
{
    if (tint == m_tint)
        return;
    m_tint = tint;
    update();
}

void PillMenu::fillMenu()
{
    m_menu->clear();
    if (m_items)
        m_items(*m_menu);
}

QFont PillMenu::titleFont() const
{
    QFont font = this->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    return font;
}

int PillMenu::titleWidth() const
{
    return std::max(0, width() - 2 * pillPadding - pillSpacing - chevronSize);
}

QString PillMenu::shownTitle() const
{
    return QFontMetrics(titleFont()).elidedText(m_title, Qt::ElideRight, titleWidth());
}

QSize PillMenu::sizeHint() const
{
    const int text = QFontMetrics(titleFont()).horizontalAdvance(m_title);
    return {2 * pillPadding + text + pillSpacing + chevronSize, pillHeight};
}

QSize PillMenu::minimumSizeHint() const
{
    return {2 * pillPadding + pillSpacing + chevronSize, pillHeight};
}

void PillMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const PanelColours colours = PanelColours::from(palette());
    const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(PanelColours::withOpacity(colours.primary, underMouse() || isDown() ? 0.16 : 0.10));
    painter.drawRoundedRect(plate, plate.height() / 2, plate.height() / 2);

    painter.setFont(titleFont());
    painter.setPen(m_tint);
    const QRect text(pillPadding, 0, titleWidth(), pillHeight);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shownTitle());

    const qreal ratio = devicePixelRatioF();
    QPixmap chevron = Symbols::tinted(QStringLiteral("chevron.down"), m_tint, chevronSize, ratio);
    painter.setOpacity(0.6);
    painter.drawPixmap(QRectF(width() - pillPadding - chevronSize, (pillHeight - chevronSize) / 2.0, chevronSize, chevronSize),
                       chevron, QRectF(QPointF(0, 0), QSizeF(chevron.size())));
}

} // namespace UI
