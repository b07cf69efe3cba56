#include "Features/Compress/UI/CompressFeature.h"

#include "Features/Compress/Engine/CompressionEngine.h"
#include "Features/Compress/Photo/PhotoTypesHelper.h"
#include "Features/Compress/UI/CompressPageView.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"

namespace Features::Compress {

CompressFeature::CompressFeature(Platform::Backends& platform, std::function<Storage::DiskActivityLog&()> activityLog,
                                 QString photoTypesHelper)
    : m_platform(platform)
    , m_activityLog(std::move(activityLog))
    , m_photoTypesHelper(std::move(photoTypesHelper))
{
}

CompressFeature::~CompressFeature() = default;

CompressionEngine& CompressFeature::engine()
{
    if (!m_engine)
        m_engine = std::make_unique<CompressionEngine>(
            CompressionEngine::Environment{m_activityLog, [helper = m_photoTypesHelper] { return PhotoTypesHelper::ask(helper); }});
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
}

} // namespace Features::Compress
