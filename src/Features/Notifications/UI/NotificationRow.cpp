#include "Features/Notifications/UI/NotificationRow.h"

#include "Features/Notifications/RecentNotificationsTexts.h"
#include "UI/Kit/TextStyle.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Features::Notifications {

namespace {

constexpr int rowIconSize = 28;
constexpr int rowPadding = 10;
constexpr int bodyLines = 3;

QLabel* rowText(const QString& text, int pixelSize, QWidget* parent, UI::TextStyle::Tone tone,
                QFont::Weight weight = QFont::Normal)
{
    QLabel* label = UI::TextStyle::label(text, pixelSize, parent, tone, weight);
    // Banner text comes from any program: never rich text, never a link.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

NotificationRow::NotificationRow(const MirroredNotification& entry, const QIcon& icon, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_entry(entry)
    , m_actions(std::move(actions))
{
    setAttribute(Qt::WA_Hover);
    // A tooltip that looks like markup is drawn as markup: the app name is
    // escaped inside one that is.
    setToolTip(QStringLiteral("<qt>") + (QStringLiteral("Open ") + entry.appName).toHtmlEscaped() + QStringLiteral("</qt>"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(rowPadding, rowPadding, rowPadding, rowPadding);
    row->setSpacing(10);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(rowIconSize, rowIconSize);
    setIcon(icon);
    row->addWidget(m_icon, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* topLine = new QHBoxLayout;
    QLabel* app = rowText(entry.appName, 11, this, UI::TextStyle::Tone::secondary, QFont::Medium);
    topLine->addWidget(app, 1);
    topLine->addSpacing(6);
    m_age = rowText(QString(), 10, this, UI::TextStyle::Tone::secondary);
    topLine->addWidget(m_age);
    column->addLayout(topLine);
    column->addWidget(rowText(entry.title, 12, this, UI::TextStyle::Tone::primary, QFont::DemiBold));
    if (entry.subtitle && !entry.subtitle->isEmpty())
        column->addWidget(rowText(*entry.subtitle, 12, this, UI::TextStyle::Tone::primary));
    if (!entry.body.isEmpty()) {
        QLabel* body = rowText(entry.body, 12, this, UI::TextStyle::Tone::secondary);
        body->setWordWrap(true);
        body->setMaximumHeight(body->fontMetrics().lineSpacing() * bodyLines);
        body->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        column->addWidget(body);
    }
    row->addLayout(column, 1);
}

void NotificationRow::showAge(const QDateTime& now)
{
    m_age->setText(RecentNotificationsTexts::age(std::max<qint64>(0, m_entry.date.secsTo(now))));
}

void NotificationRow::setIcon(const QIcon& icon)
{
    m_icon->setPixmap(icon.pixmap(rowIconSize, rowIconSize));
}

void NotificationRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(m_isHovered ? 0.1 : 0.06);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(plate, fill);
}

void NotificationRow::enterEvent(QEnterEvent* event)
{
    m_isHovered = true;
    update();
    QWidget::enterEvent(event);
}

void NotificationRow::leaveEvent(QEvent* event)
{
    m_isHovered = false;
    update();
    QWidget::leaveEvent(event);
}

void NotificationRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_actions.activate)
        m_actions.activate(m_entry);
    QWidget::mouseReleaseEvent(event);
}

void NotificationRow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Copy Text"), this, [this] { m_actions.copy(m_entry); });
    menu.addAction(QStringLiteral("Remove from List"), this, [this] { m_actions.remove(m_entry); });
    menu.exec(event->globalPos());
}

} // namespace Features::Notifications
