#include "Features/SettingsTransfer/UI/SettingsTransferFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/Settings/Defaults.h"
#include "Features/LaunchAtLogin/LaunchAtLogin.h"
#include "Features/SettingsTransfer/UI/GeneralPane.h"
#include "Features/SettingsTransfer/UI/SettingsTransferSection.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ProblemReporting.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Services/StartAtLogin.h"
#include "UI/FeatureContext.h"

namespace Features::SettingsTransfer {

SettingsTransferFeature::SettingsTransferFeature(std::function<void()> relaunch)
    : m_relaunch(std::move(relaunch))
{
}

SettingsTransferFeature::~SettingsTransferFeature() = default;

void SettingsTransferFeature::install(UI::FeatureContext& context)
{
    context.contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::general,
        .rawValue = QStringLiteral("General"),
        .symbol = QStringLiteral("gearshape"),
        .tint = Core::Tint::gray,
        .group = Shell::SettingsPaneGroup::tessary,
        .position = 0,
        .make = [this, &context, login = Shell::ServiceRef<Shell::StartAtLogin>(context.services),
                  problems = Shell::ServiceRef<Shell::ProblemReporting>(context.services)]() -> QWidget* {
            if (!login)
                return nullptr;
            Platform::FileManager& files = context.platform.desktop().fileManager();
            // Without the problem report no Support section.
            std::function<void()> reportProblem;
            if (problems)
                reportProblem = [report = problems.get()] { report->show(); };
            return new GeneralPane({
                .launchAtLogin = *login.get(),
                .updater = context.selfUpdater,
                .openAutostartFolder = [&files] { files.reveal(LaunchAtLogin::LaunchAtLogin::defaultFolder()); },
                .reportProblem = std::move(reportProblem),
                .settingsFile = [this, &context](QWidget* parent) -> QWidget* {
                    return new SettingsTransferSection({.defaults = context.defaults.store(),
                                                        .directory = Base::ApplicationSupport::directory(),
                                                        .filePicker = context.filePicker,
                                                        .relaunch = m_relaunch},
                                                       parent);
                },
            });
        },
        .synonyms = {QStringLiteral("general"), QStringLiteral("login"), QStringLiteral("startup"),
                     QStringLiteral("autostart"), QStringLiteral("version"), QStringLiteral("update"),
                     QStringLiteral("export"), QStringLiteral("import"), QStringLiteral("backup"),
                     QStringLiteral("report"), QStringLiteral("problem"), QStringLiteral("support")},
        .labels = {QStringLiteral("Start Tessary at login"), QStringLiteral("Updates"), QStringLiteral("Report a Problem…"),
                   QStringLiteral("Settings file"), QStringLiteral("Export Settings…"), QStringLiteral("Import Settings…")},
    });
}

} // namespace Features::SettingsTransfer
