#include "Features/Notifications/UI/RecentNotificationsView.h"

#include "Features/Notifications/NotificationMirrorService.h"
#include "Features/Notifications/RecentNotificationsTexts.h"
#include "Features/Notifications/UI/NotificationAppIcon.h"
#include "Features/Notifications/UI/NotificationRow.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelSectionTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Features::Notifications {

namespace {

constexpr int ageRefreshMilliseconds = 60 * 1000;

} // namespace

RecentNotificationsView::RecentNotificationsView(NotificationMirrorService& service, NotificationAppIcon& icons,
                                                 Platform::Pasteboard& pasteboard, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_icons(icons)
    , m_pasteboard(pasteboard)
    , m_actions(std::move(actions))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(10);
    auto* header = new QHBoxLayout;
    m_header = new UI::PanelSectionTitle(QString(), this);
    header->addWidget(m_header, 1);
    m_clear = new QPushButton(QStringLiteral("Clear"), this);
    m_clear->setFlat(true);
    UI::TextStyle::setPixelSize(m_clear, 11);
    connect(m_clear, &QPushButton::clicked, this, [this] { m_service.clear(); });
    header->addWidget(m_clear);
    layout->addLayout(header);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);

    m_ageTimer.setInterval(ageRefreshMilliseconds);
    connect(&m_ageTimer, &QTimer::timeout, this, &RecentNotificationsView::refreshAges);
    // Rows are made again a moment later: a row's own menu may be what
    // removed it.
    auto queueRebuild = [this] {
        if (m_rebuildQueued)
            return;
        m_rebuildQueued = true;
        QTimer::singleShot(0, this, [this] { rebuild(); });
    };
    connect(&m_service, &NotificationMirrorService::entriesChanged, this, queueRebuild);
    connect(&m_service, &NotificationMirrorService::stateChanged, this, queueRebuild);
    connect(&m_icons, &NotificationAppIcon::iconsChanged, this, [this] {
        for (NotificationRow* row : std::as_const(m_rows))
            row->setIcon(m_icons.icon(row->entry()));
    });
    rebuild();
}

void RecentNotificationsView::copy(const MirroredNotification& entry)
{
    m_pasteboard.writeText(RecentNotificationsTexts::copyText(entry));
}

QString RecentNotificationsView::headerText() const
{
    return m_header->text();
}

QString RecentNotificationsView::emptyMessage() const
{
    return RecentNotificationsTexts::emptyMessage(RecentNotificationsTexts::emptyState(
        m_service.entries().size(), m_service.isRunning(), m_service.needsAccessibility()));
}

QStringList RecentNotificationsView::buttonTitles() const
{
    QStringList titles;
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (const QPushButton* button : buttons) {
        if (button->isVisibleTo(this))
            titles.append(button->text());
    }
    return titles;
}

int RecentNotificationsView::rowCount() const
{
    return int(m_rows.size());
}

void RecentNotificationsView::rebuild()
{
    m_rebuildQueued = false;
    const QList<MirroredNotification>& entries = m_service.entries();
    m_header->setText(RecentNotificationsTexts::header(entries.size()));
    m_clear->setVisible(!entries.isEmpty());
    m_rows.clear();
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    if (entries.isEmpty()) {
        m_content = emptyCard();
        m_body->addWidget(m_content, 0, Qt::AlignTop);
        m_content->show(); // added to a panel that may be on screen already
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    const NotificationRow::Actions actions{
        m_actions.activate,
        [this](const MirroredNotification& entry) { copy(entry); },
        [this](const MirroredNotification& entry) { m_service.remove(entry); },
    };
    for (const MirroredNotification& entry : entries) {
        auto* row = new NotificationRow(entry, m_icons.icon(entry), actions, list);
        m_rows.append(row);
        rows->addWidget(row);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    m_content = scroll;
    m_body->addWidget(m_content, 1);
    m_content->show();
    refreshAges();
}

QWidget* RecentNotificationsView::emptyCard()
{
    using EmptyState = RecentNotificationsTexts::EmptyState;
    const EmptyState state = RecentNotificationsTexts::emptyState(0, m_service.isRunning(), m_service.needsAccessibility());
    auto* stack = new QWidget;
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLabel* message = UI::TextStyle::label(RecentNotificationsTexts::emptyMessage(state), 12, stack,
                                           UI::TextStyle::Tone::secondary);
    message->setWordWrap(true);
    column->addWidget(message);
    if (state == EmptyState::switchedOff) {
        auto* settings = new QPushButton(QStringLiteral("Settings…"), stack);
        connect(settings, &QPushButton::clicked, this, [this] {
            if (m_actions.openSettings)
                m_actions.openSettings();
        });
        column->addWidget(settings, 0, Qt::AlignLeft);
    } else if (state == EmptyState::refused) {
        auto* checkAgain = new QPushButton(QStringLiteral("Check Again"), stack);
        connect(checkAgain, &QPushButton::clicked, this, [this] { m_service.checkAgain(); });
        column->addWidget(checkAgain, 0, Qt::AlignLeft);
    }
    return new UI::PanelCard(stack, this);
}

void RecentNotificationsView::refreshAges()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (NotificationRow* row : std::as_const(m_rows))
        row->showAge(now);
}

void RecentNotificationsView::showEvent(QShowEvent* event)
{
    refreshAges();
    m_ageTimer.start();
    QWidget::showEvent(event);
}

void RecentNotificationsView::hideEvent(QHideEvent* event)
{
    m_ageTimer.stop();
    QWidget::hideEvent(event);
}

} // namespace Features::Notifications
