#include "Features/SettingsTransfer/UI/GeneralPane.h"

#include "Features/LaunchAtLogin/LaunchAtLoginSetting.h"
#include "Shell/Updates/SelfUpdater.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Features::SettingsTransfer {

GeneralPane::GeneralPane(Dependencies dependencies, QWidget* parent)
    : QWidget(parent)
    , m_login(std::make_unique<LaunchAtLogin::LaunchAtLoginSetting>(dependencies.launchAtLogin))
{
    auto* layout = new QVBoxLayout(this);

    auto* login = new QGroupBox(QStringLiteral("Login"), this);
    auto* loginRows = new QFormLayout(login);
    m_loginToggle = new QCheckBox(QStringLiteral("Start Tessary at login"), login);
    connect(m_loginToggle, &QCheckBox::toggled, this, [this](bool on) {
        m_login->set(on);
        showLoginState();
    });
    loginRows->addRow(m_loginToggle);
    m_loginError = UI::TextStyle::settingsNote(QString(), login, true);
    loginRows->addRow(m_loginError);
    auto* others = new QPushButton(QStringLiteral("Open Autostart Folder…"), login);
    connect(others, &QPushButton::clicked, this, [open = dependencies.openAutostartFolder] {
        if (open)
            open();
    });
    loginRows->addRow(QStringLiteral("Everything else that starts at login"), others);
    layout->addWidget(login);
    layout->addWidget(UI::TextStyle::settingsNote(
        QStringLiteral("Other programs start at login from the desktop's autostart folder, where they are listed and "
                       "removed."),
        this));
    showLoginState();

    auto* updates = new QGroupBox(QStringLiteral("Updates"), this);
    auto* updateRows = new QFormLayout(updates);
    auto* version = new QLabel(dependencies.updater.currentVersion(), updates);
    version->setTextFormat(Qt::PlainText);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    updateRows->addRow(QStringLiteral("Version"), version);
    updateRows->addRow(UI::TextStyle::settingsNote(Shell::SelfUpdater::notice(), updates));
    layout->addWidget(updates);

    if (dependencies.reportProblem) {
        auto* support = new QGroupBox(QStringLiteral("Support"), this);
        auto* supportRows = new QFormLayout(support);
        auto* report = new QPushButton(QStringLiteral("Report a Problem…"), support);
        connect(report, &QPushButton::clicked, this, [show = dependencies.reportProblem] { show(); });
        supportRows->addRow(QStringLiteral("Something not working?"), report);
        layout->addWidget(support);
        layout->addWidget(UI::TextStyle::settingsNote(
            QStringLiteral("You see the whole report and send it yourself; Tessary sends nothing on its own."), this));
    }

    if (dependencies.settingsFile)
        layout->addWidget(dependencies.settingsFile(this));
    layout->addStretch();
}

GeneralPane::~GeneralPane() = default;

QString GeneralPane::loginError() const
{
    return m_loginError->isHidden() ? QString() : m_loginError->text();
}

// The toggle always ends showing the real entry.
void GeneralPane::showLoginState()
{
    const QSignalBlocker quiet(m_loginToggle);
    m_loginToggle->setChecked(m_login->isOn());
    const std::optional<QString>& error = m_login->error();
    m_loginError->setText(error ? QStringLiteral("⚠ ") + *error : QString());
    m_loginError->setVisible(error.has_value());
}

} // namespace Features::SettingsTransfer
