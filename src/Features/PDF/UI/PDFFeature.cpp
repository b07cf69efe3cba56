#include "Features/PDF/UI/PDFFeature.h"

#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Features/PDF/PDFVerbs.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"

#include <QElapsedTimer>
#include <QMetaObject>

namespace Features::PDF {

PDFFeature::PDFFeature(Platform::FileManager& fileManager, QString executable)
    : m_fileManager(fileManager)
    , m_executable(std::move(executable))
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.palette.pdf")))
{
}

PDFFeature::~PDFFeature() = default;

void PDFFeature::install(UI::FeatureContext& context)
{
    m_hud = &context.hud;
    context.contributions.add(
        Shell::Contributions::FileVerbs{Shell::FileVerbSlot::pdf, [this](const QStringList& paths) { return verbs(paths); }});
}

QList<Shell::ActionAlternate> PDFFeature::verbs(const QStringList& paths)
{
    return PDFVerbs::verbs(paths, [this](const PDFVerbs::Request& request) {
        if (m_hud)
            m_hud->show(request.progressWord + QStringLiteral("\u2026"), QStringLiteral("doc.richtext"),
                        UI::HUD::primaryTint());
        QPointer<UI::HUD> hud = m_hud;
        m_queue->async([request, hud, executable = m_executable, &fileManager = m_fileManager] {
            QElapsedTimer clock;
            clock.start();
            QList<PDFActions::Outcome> outcomes;
            for (const QStringList& paths : request.jobs)
                outcomes.append(PDFHelper::run(executable, request.job, paths));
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
