#include "Features/Compress/UI/CompressFeature.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/Compress/Engine/CompressedFolder.h"
#include "Features/Compress/Engine/CompressionEngine.h"
#include "Features/Compress/Photo/PhotoTypesHelper.h"
#include "Features/Compress/UI/CompressPageView.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Contributions.h"
#include "Shell/Files/TemporaryRecord.h"
#include "UI/FeatureContext.h"

namespace Features::Compress {

CompressFeature::CompressFeature(Platform::Backends& platform, std::function<Core::DiskActivityLog&()> activityLog,
                                 QString photoTypesHelper)
    : m_platform(platform)
    , m_activityLog(std::move(activityLog))
    , m_photoTypesHelper(std::move(photoTypesHelper))
{
}

CompressFeature::~CompressFeature() = default;

std::shared_ptr<Shell::TemporaryRecord> CompressFeature::record()
{
    if (!m_record)
        m_record = std::make_shared<Shell::TemporaryRecord>(
            Base::ApplicationSupport::directory() + QStringLiteral("/compress-temporaries.json"), &CompressedFolder::isTemporaryName);
    return m_record;
}

void CompressFeature::sweepLeftCopies()
{
    if (!m_sweep)
        m_sweep = std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.compress.sweep"));
    m_sweep->run([record = record()] { return record->sweep(); }, [](int removed) {
        if (removed > 0)
            Base::Log::files().notice("Removed {} hidden copies a compression left in Compressed folders", removed);
    });
}

CompressionEngine& CompressFeature::engine()
{
    if (!m_engine)
        m_engine = std::make_unique<CompressionEngine>(
            CompressionEngine::Environment{m_activityLog, [helper = m_photoTypesHelper] { return PhotoTypesHelper::ask(helper); },
                                           record()});
    return *m_engine;
}

void CompressFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions::Page page{Shell::MainDestination::compress};
    page.make = [this, &picker = context.filePicker] {
        const auto reveal = [this](const QString& path) { m_platform.desktop().fileManager().reveal(path); };
        return Shell::MainPage{new CompressPageView(engine(), picker, reveal), {}};
    };
    // Closing the main window stops a batch; nothing is made to do so.
    page.cancel = [this] {
        if (CompressionEngine* made = engineIfMade())
            made->cancel();
    };
    context.contributions.add(page);
    context.contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::sweepLeftTemporaries, [this] { sweepLeftCopies(); }});
    context.contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopFileWork, [this] {
        if (CompressionEngine* made = engineIfMade())
            made->stop();
    }});
}

} // namespace Features::Compress
