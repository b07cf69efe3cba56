#include "Features/ProblemReport/UI/ProblemReportFeature.h"

#include "Base/Files/PrivateFolder.h"
#include "Base/Log/Log.h"
#include "Base/Log/LogSink.h"
#include "Features/ProblemReport/MailComposer.h"
#include "Features/ProblemReport/ReportFacts.h"
#include "Features/ProblemReport/ReportProblemModel.h"
#include "Features/ProblemReport/UI/ReportProblemWindowController.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/AddressOpener.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Platform/System/SystemBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "Shell/Updates/SelfUpdater.h"
#include "UI/FeatureContext.h"
#include "UI/Kit/FilePicker.h"
#include "Shell/Palette/PaletteGroup.h"
#include "Shell/Palette/PaletteRowsSource.h"

#include <QDir>

namespace Features::ProblemReport {

ProblemReportFeature::ProblemReportFeature() = default;

ProblemReportFeature::~ProblemReportFeature()
{
    // The window goes before the model it shows.
    m_window.reset();
}

void ProblemReportFeature::install(UI::FeatureContext& context)
{
    Platform::Backends& platform = context.platform;
    m_model = std::make_unique<ReportProblemModel>(ReportProblemModel::Dependencies{
        .facts = [&context, &platform] {
            return ReportFacts::current(context.selfUpdater.currentVersion(), platform.system().machineIdentity(),
                                        context.defaults, context.contributions);
        },
        .readLog = []() -> std::optional<QString> {
            Base::LogSink* const sink = Base::Log::sink();
            if (!sink)
                return std::nullopt;
            // The last hour's newest 600 only: a busy hour costs no more.
            constexpr qsizetype lines = 600;
            return DiagnosticReport::logText(sink->entriesSince(QDateTime::currentDateTime().addSecs(-3600), lines),
                                             lines);
        },
        .home = QDir::homePath(),
        .copyText = [&pasteboard = platform.clipboard().pasteboard()](const QString& text) { pasteboard.writeText(text); },
        .chooseSavePath = [&picker = context.filePicker](const QString& proposed) {
            UI::FilePickerRequest request;
            request.title = QStringLiteral("Save as File");
            request.proposedName = proposed;
            request.nameFilters = {QStringLiteral("Text (*.txt)")};
            return picker.saveFile(nullptr, request);
        },
        .attachmentFolder = [] { return Base::PrivateFolder::path(QStringLiteral("Reports")); },
        .composeMail = &MailComposer::compose,
        .reveal = [&files = platform.desktop().fileManager()](const QString& path) { files.reveal(path); },
        .openAddress = [&opener = platform.desktop().addressOpener()](const QUrl& address) {
            opener.open(address.toString(QUrl::FullyEncoded));
        },
    });
    m_window = std::make_unique<ReportProblemWindowController>(*m_model, context.windowRoom);
    // The General pane's Support section opens it.
    context.services.provide<Shell::ProblemReporting>(*m_window);
    context.contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::reportProblem,
        [this](const QVariant&) { m_window->show(); },
        [](Shell::StatusMenuState& state) { state.reportProblemAvailable = true; },
    });
    context.contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.report"), [this] { m_window->show(); }});
    m_navigationRow = std::make_unique<Shell::PaletteRowsSource>([&window = *m_window] {
        return Shell::PaletteSource::Rows{Shell::ActionFields{
            .id = QStringLiteral("tessary.report"),
            .title = QStringLiteral("Report a problem"),
            .symbol = QStringLiteral("exclamationmark.bubble"),
            .group = QString::fromLatin1(Shell::PaletteGroup::ownProduct),
            .run = [&window] { window.show(); },
            .keywords = {"bug", "problem", "feedback", "support", "help", "crash", "diagnostics", "logs"},
        }};
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::navigation, m_navigationRow.get()});
}

} // namespace Features::ProblemReport
