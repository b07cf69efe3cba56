#include "Features/Windows/UI/QuitOnCloseSettingsSection.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Windows/QuitOnCloseCandidates.h"
#include "Features/Windows/QuitOnCloseService.h"
#include "Features/Windows/QuitOnCloseTexts.h"
#include "Features/Windows/WindowsSettings.h"
#include "Platform/Applications/RunningApplications.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Windows {

namespace {

constexpr int quitOnCloseIconSize = 18;

// The desktop's theme icon named like the app's id, else the generic one.
QIcon quitOnCloseAppIcon(const QString& identifier)
{
    UI::Symbols::icon(QStringLiteral("app")); // readies the desktop's icon theme
    for (const QString& name : {identifier, identifier.section(u'.', -1).toLower()})
        if (!name.isEmpty() && QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    return QIcon::fromTheme(QStringLiteral("application-x-executable"));
}

} // namespace

QuitOnCloseSettingsSection::QuitOnCloseSettingsSection(Dependencies dependencies, QWidget* parent)
    : QWidget(parent)
    , m_dependencies(std::move(dependencies))
{
    Core::SettingsRules& rules = m_dependencies.rules;
    m_apps = rules.read(WindowsSettings::quitOnCloseApps);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(QuitOnCloseTexts::title(), this);
    outer->addWidget(box);
    auto* layout = new QVBoxLayout(box);

    m_enabled = new QCheckBox(QuitOnCloseTexts::switchTitle(), box);
    m_enabled->setChecked(rules.read(WindowsSettings::quitOnCloseEnabled));
    layout->addWidget(m_enabled);
    m_warning = UI::TextStyle::settingsNote(QuitOnCloseTexts::noWindowManager(), box, true);
    layout->addWidget(m_warning);
    m_checkAgain = new QPushButton(QStringLiteral("Check Again"), box);
    auto* checkRow = new QHBoxLayout;
    checkRow->addWidget(m_checkAgain);
    checkRow->addStretch(1);
    layout->addLayout(checkRow);

    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(new QLabel(QStringLiteral("Apps"), box));
    m_mode = new QComboBox(box);
    m_mode->addItem(QuitOnCloseTexts::onlyThese(), QuitOnClosePolicy::nameOf(QuitOnClosePolicy::Mode::only));
    m_mode->addItem(QuitOnCloseTexts::allExcept(), QuitOnClosePolicy::nameOf(QuitOnClosePolicy::Mode::allExcept));
    m_mode->setCurrentIndex(
        QuitOnClosePolicy::modeNamed(rules.read(WindowsSettings::quitOnCloseMode)) == QuitOnClosePolicy::Mode::only ? 0
                                                                                                                     : 1);
    modeRow->addWidget(m_mode);
    modeRow->addStretch(1);
    layout->addLayout(modeRow);

    m_emptyLine = UI::TextStyle::settingsNote(QString(), box);
    layout->addWidget(m_emptyLine);
    m_rows = new QVBoxLayout;
    layout->addLayout(m_rows);

    auto* addRow = new QHBoxLayout;
    auto* addRunning = new QPushButton(QStringLiteral("Add Running App"), box);
    m_runningMenu = new QMenu(addRunning);
    addRunning->setMenu(m_runningMenu);
    addRow->addWidget(addRunning);
    m_addApp = new QPushButton(QStringLiteral("Add App…"), box);
    addRow->addWidget(m_addApp);
    addRow->addStretch(1);
    layout->addLayout(addRow);

    m_status = UI::TextStyle::settingsNote(QString(), box);
    layout->addWidget(m_status);
    layout->addWidget(UI::TextStyle::settingsNote(QuitOnCloseTexts::footer(), box));

    connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) {
        m_dependencies.rules.write(WindowsSettings::quitOnCloseEnabled, on);
        m_dependencies.reconcile();
        showState();
    });
    connect(m_checkAgain, &QPushButton::clicked, this, [this] {
        m_dependencies.service.reattach();
        showState();
    });
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] {
        m_dependencies.rules.write(WindowsSettings::quitOnCloseMode, m_mode->currentData().toString());
        m_dependencies.service.reattach();
        showState();
    });
    connect(m_runningMenu, &QMenu::aboutToShow, this, &QuitOnCloseSettingsSection::fillRunningMenu);
    connect(m_addApp, &QPushButton::clicked, this, [this] {
        if (const std::optional<QStringList> chosen = m_dependencies.chooseApps(this))
            addApps(*chosen);
    });
    connect(&m_dependencies.service, &QuitOnCloseService::changed, this, &QuitOnCloseSettingsSection::showState);
    fillRunningMenu();
    showList();
}

QuitOnCloseSettingsSection::~QuitOnCloseSettingsSection() = default;

QWidget* QuitOnCloseSettingsSection::appRow(const QString& identifier)
{
    const QString name = m_dependencies.nameOf(identifier);
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* icon = new QLabel(row);
    icon->setPixmap(quitOnCloseAppIcon(identifier).pixmap(quitOnCloseIconSize, quitOnCloseIconSize));
    layout->addWidget(icon);
    layout->addWidget(new QLabel(name, row));
    layout->addStretch(1);
    auto* remove = new QToolButton(row);
    remove->setIcon(UI::Symbols::icon(QStringLiteral("minus.circle")));
    remove->setAutoRaise(true);
    remove->setToolTip(QStringLiteral("Remove from the list"));
    remove->setAccessibleName(QStringLiteral("Remove ") + name);
    connect(remove, &QToolButton::clicked, this, [this, identifier] { removeApp(identifier); });
    layout->addWidget(remove);
    return row;
}

void QuitOnCloseSettingsSection::fillRunningMenu()
{
    m_runningMenu->clear();
    for (const QuitOnCloseCandidate& candidate : QuitOnCloseCandidate::running(
             m_dependencies.running.applications(), m_apps, m_dependencies.ownIdentifier)) {
        m_runningMenu->addAction(candidate.name, this, [this, identifier = candidate.identifier] {
            addApps({identifier});
        });
    }
}

void QuitOnCloseSettingsSection::addApps(const QStringList& identifiers)
{
    for (const QString& identifier : identifiers)
        if (!identifier.isEmpty() && !m_apps.contains(identifier))
            m_apps.append(identifier);
    // Saved and told even when nothing was added.
    saveApps();
}

void QuitOnCloseSettingsSection::removeApp(const QString& identifier)
{
    m_apps.removeAll(identifier);
    saveApps();
}

void QuitOnCloseSettingsSection::saveApps()
{
    m_dependencies.rules.write(WindowsSettings::quitOnCloseApps, m_apps);
    m_dependencies.service.reattach();
    showList();
}

void QuitOnCloseSettingsSection::showList()
{
    // A row's own remove button may be what called: rows go later.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (const QString& identifier : m_apps)
        m_rows->addWidget(appRow(identifier));
    showState();
}

void QuitOnCloseSettingsSection::showState()
{
    const bool on = m_enabled->isChecked();
    const bool managed = m_dependencies.windowManagerRuns();
    m_warning->setVisible(on && !managed);
    m_checkAgain->setVisible(on && !managed);
    m_emptyLine->setText(QuitOnCloseTexts::emptyList(QuitOnClosePolicy::modeNamed(m_mode->currentData().toString())));
    m_emptyLine->setVisible(m_apps.isEmpty());
    const bool watching = on && managed && m_dependencies.service.isRunning();
    m_status->setText(QuitOnCloseTexts::watching(m_dependencies.service.watchedCount()));
    m_status->setVisible(watching);
}

QString QuitOnCloseSettingsSection::shownEmptyLine() const
{
    return m_emptyLine->isVisibleTo(this) ? m_emptyLine->text() : QString();
}

QString QuitOnCloseSettingsSection::shownStatus() const
{
    return m_status->isVisibleTo(this) ? m_status->text() : QString();
}

bool QuitOnCloseSettingsSection::showsWarning() const
{
    return m_warning->isVisibleTo(this);
}

QStringList QuitOnCloseSettingsSection::shownApps() const
{
    QStringList shown;
    for (int index = 0; index < m_rows->count(); ++index)
        if (auto* name = m_rows->itemAt(index)->widget()->findChildren<QLabel*>().value(1))
            shown.append(name->text());
    return shown;
}

} // namespace Features::Windows
