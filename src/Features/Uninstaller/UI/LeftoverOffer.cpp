#include "Features/Uninstaller/UI/LeftoverOffer.h"

#include "Features/Uninstaller/LeftoverOfferText.h"
#include "Features/Uninstaller/UI/AppIcons.h"
#include "UI/Kit/NonActivatingPanel.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Uninstaller {

LeftoverOffer::LeftoverOffer(Platform::OwnWindows& windows, UI::WindowRoom room, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
    , m_room(std::move(room))
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeoutMilliseconds);
    connect(&m_timeout, &QTimer::timeout, this, &LeftoverOffer::hide);
}

LeftoverOffer::~LeftoverOffer()
{
    delete m_panel;
}

void LeftoverOffer::hide()
{
    m_timeout.stop();
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
    }
    m_panel = nullptr;
}

void LeftoverOffer::show(const InstalledApp& app, int count, qint64 bytes, std::function<void()> onReview)
{
    hide();
    auto* panel = new UI::NonActivatingPanel(m_windows);
    panel->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    auto* icon = new QLabel(panel);
    icon->setPixmap(AppIcons::icon(app).pixmap(36, 36));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    // The app's name comes from outside: shown as plain text.
    QLabel* title = UI::TextStyle::label(LeftoverOfferText::title(app.name), 13, panel, UI::TextStyle::Tone::primary, QFont::DemiBold);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    column->addWidget(title);
    QLabel* summary = UI::TextStyle::label(LeftoverOfferText::summary(count, bytes), 11, panel, UI::TextStyle::Tone::secondary);
    summary->setWordWrap(true);
    column->addWidget(summary);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 4, 0, 0);
    buttons->setSpacing(8);
    buttons->addStretch();
    m_notNow = new QPushButton(QStringLiteral("Not Now"), panel);
    m_review = new QPushButton(QStringLiteral("Review\u2026"), panel);
    m_review->setDefault(true);
    buttons->addWidget(m_notNow);
    buttons->addWidget(m_review);
    column->addLayout(buttons);
    row->addLayout(column, 1);
    connect(m_notNow, &QPushButton::clicked, this, &LeftoverOffer::hide);
    connect(m_review, &QPushButton::clicked, this, [this, onReview = std::move(onReview)] {
        hide();
        if (onReview)
            onReview();
    });

    panel->setFixedWidth(width);
    panel->adjustSize();
    if (const QRect area = m_room.room(); !area.isEmpty())
        panel->move(area.right() + 1 - panel->width() - 16, area.top() + 12);
    m_panel = panel;
    panel->show();
    m_timeout.start();
}

} // namespace Features::Uninstaller
