#include "Features/PDF/UI/PDFFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Process/RunStop.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/PDF/HiddenPDF.h"
#include "Features/PDF/PDFHelper.h"
#include "Features/PDF/PDFVerbs.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Contributions.h"
#include "Shell/Files/TemporaryRecord.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"

#include <QElapsedTimer>
#include <QMetaObject>

namespace Features::PDF {

PDFFeature::PDFFeature(Platform::FileManager& fileManager, QString executable)
    : m_fileManager(fileManager)
    , m_executable(std::move(executable))
    , m_stop(std::make_shared<Base::RunStop>())
    , m_record(std::make_shared<Shell::TemporaryRecord>(
          Base::ApplicationSupport::directory() + QStringLiteral("/pdf-temporaries.json"), &HiddenPDF::isName))
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.palette.pdf")))
{
}

PDFFeature::~PDFFeature() = default;

void PDFFeature::install(UI::FeatureContext& context)
{
    m_hud = &context.hud;
    context.contributions.add(
        Shell::Contributions::FileVerbs{Shell::FileVerbSlot::pdf, [this](const QStringList& paths) { return verbs(paths); }});
    context.contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::sweepLeftTemporaries, [this] {
        m_queue->async([record = m_record] {
            if (const int removed = record->sweep(); removed > 0)
                Base::Log::files().notice("Removed {} hidden documents a PDF job left beside its files", removed);
        });
    }});
    // The queue's running job then ends at once, and removes what it half made.
    context.contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopFileWork, [stop = m_stop] { stop->stop(); }});
}

QList<Shell::ActionAlternate> PDFFeature::verbs(const QStringList& paths)
{
    return PDFVerbs::verbs(paths, [this](const PDFVerbs::Request& request) {
        if (m_hud)
            m_hud->show(request.progressWord + QStringLiteral("\u2026"), QStringLiteral("doc.richtext"),
                        UI::HUD::primaryTint());
        QPointer<UI::HUD> hud = m_hud;
        m_queue->async([request, hud, executable = m_executable, &fileManager = m_fileManager, stop = m_stop,
                        record = m_record] {
            QElapsedTimer clock;
            clock.start();
            QList<PDFActions::Outcome> outcomes;
            for (const QStringList& paths : request.jobs) {
                if (stop->isStopped())
                    return;
                const QString folder = HiddenPDF::folderFor(paths);
                if (!folder.isEmpty())
                    record->enter(folder);
                outcomes.append(PDFHelper::run(executable, request.job, paths, PDFHelper::timeLimit, stop.get()));
                // A helper that was stopped, crashed or ran out of time leaves its hidden document.
                record->sweep();
            }
            if (stop->isStopped())
                return;
            const PDFVerbs::Report report = PDFVerbs::report(request.progressWord, outcomes, clock.elapsed());
            QMetaObject::invokeMethod(
                hud,
                [report, hud, &fileManager] {
                    Base::Log::files().notice("{}", Base::pub(report.logLine));
                    hud->show(report.message, report.symbol,
                              report.isError ? UI::HUD::errorTint : UI::HUD::primaryTint());
                    if (!report.results.isEmpty())
                        fileManager.revealItems(report.results);
                },
                Qt::QueuedConnection);
        });
    });
}

} // namespace Features::PDF
