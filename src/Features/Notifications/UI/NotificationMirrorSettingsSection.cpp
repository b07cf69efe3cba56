#include "Features/Notifications/UI/NotificationMirrorSettingsSection.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Notifications/NotificationMirrorService.h"
#include "Features/Notifications/NotificationsSettings.h"
#include "Features/Notifications/RecentNotificationsTexts.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Notifications {

NotificationMirrorSettingsSection::NotificationMirrorSettingsSection(NotificationMirrorService& service,
                                                                     Core::SettingsRules& settings,
                                                                     std::function<void()> reconcile,
                                                                     std::function<void()> showPanel, QWidget* parent)
    : QGroupBox(QStringLiteral("Recent notifications"), parent)
    , m_service(service)
{
    auto* layout = new QVBoxLayout(this);
    m_switch = new QCheckBox(switchTitle(), this);
    m_switch->setChecked(settings.read(NotificationsSettings::mirrorEnabled));
    layout->addWidget(m_switch);

    m_warning = new QWidget(this);
    auto* warningColumn = new QVBoxLayout(m_warning);
    warningColumn->setContentsMargins(0, 0, 0, 0);
    auto* warningLine = new QHBoxLayout;
    auto* symbol = new QLabel(m_warning);
    symbol->setPixmap(UI::Symbols::icon(QStringLiteral("exclamationmark.triangle")).pixmap(14, 14));
    warningLine->addWidget(symbol);
    QLabel* warning = UI::TextStyle::label(RecentNotificationsTexts::refusedWarning(), 12, m_warning);
    warning->setWordWrap(true);
    warningLine->addWidget(warning, 1);
    warningColumn->addLayout(warningLine);
    auto* checkAgain = new QPushButton(QStringLiteral("Check Again"), m_warning);
    warningColumn->addWidget(checkAgain, 0, Qt::AlignLeft);
    layout->addWidget(m_warning);

    m_showPanel = new QPushButton(QStringLiteral("Show Recent Notifications"), this);
    layout->addWidget(m_showPanel, 0, Qt::AlignLeft);

    QLabel* footer = UI::TextStyle::label(RecentNotificationsTexts::sectionFooter(), 11, this,
                                          UI::TextStyle::Tone::secondary);
    footer->setWordWrap(true);
    layout->addWidget(footer);

    connect(m_switch, &QCheckBox::toggled, this, [this, &settings, reconcile = std::move(reconcile)](bool on) {
        settings.write(NotificationsSettings::mirrorEnabled, on);
        if (reconcile)
            reconcile();
        showState();
    });
    connect(checkAgain, &QPushButton::clicked, this, [this] { m_service.checkAgain(); });
    connect(m_showPanel, &QPushButton::clicked, this, [showPanel = std::move(showPanel)] {
        if (showPanel)
            showPanel();
    });
    connect(&m_service, &NotificationMirrorService::stateChanged, this, &NotificationMirrorSettingsSection::showState);
    showState();
}

QString NotificationMirrorSettingsSection::switchTitle()
{
    return QStringLiteral("Keep recent notifications");
}

QStringList NotificationMirrorSettingsSection::labels()
{
    return {QStringLiteral("Recent notifications"), switchTitle(),
            QStringLiteral("Show Recent Notifications"), QStringLiteral("Check Again")};
}

void NotificationMirrorSettingsSection::showState()
{
    const bool on = m_switch->isChecked();
    m_warning->setVisible(on && m_service.needsAccessibility());
    m_showPanel->setVisible(on);
}

bool NotificationMirrorSettingsSection::showsWarning() const
{
    return !m_warning->isHidden();
}

bool NotificationMirrorSettingsSection::showsPanelButton() const
{
    return !m_showPanel->isHidden();
}

} // namespace Features::Notifications
