#include "Features/Media/MediaFeature.h"

#include "Features/Media/MediaService.h"
#include "Features/Media/MediaSettings.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"
#include "Shell/FeatureContext.h"

namespace Features::Media {

MediaFeature::MediaFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_service(std::make_unique<MediaService>(platform.desktop().mprisPlayers(), platform.input().inputTapMaker(),
                                               platform.permissions().permissionProbe(), defaults))
{
}

MediaFeature::~MediaFeature() = default;

void MediaFeature::install(Shell::FeatureContext& context)
{
    context.contributions.add(Shell::Contributions::Settings{QStringLiteral("media"), MediaSettings::declarations()});
}

} // namespace Features::Media
