#include "Features/Media/MediaFeature.h"

#include "Features/Media/MediaPaletteSource.h"
#include "Features/Media/MediaService.h"
#include "Features/Media/MediaSettings.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"
#include "Shell/FeatureContext.h"

#include <QFileInfo>

namespace Features::Media {

MediaFeature::MediaFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_service(std::make_unique<MediaService>(platform.desktop().mprisPlayers(), platform.input().inputTapMaker(),
                                               platform.permissions().permissionProbe(), defaults,
                                               [&catalogue = platform.applications().catalogue()] {
                                                   const auto entry = catalogue.defaultEntry(QStringLiteral("audio/mpeg"));
                                                   return entry ? QFileInfo(*entry).completeBaseName() : QString();
                                               }))
    , m_settings(std::make_unique<MediaSettings>(defaults))
    , m_paletteRows(std::make_unique<MediaPaletteSource>(*m_service, *m_settings,
                                                         platform.permissions().permissionProbe(),
                                                         MediaPaletteSource::Shows{}))
{
}

void MediaFeature::usePalette(std::function<void(const QString&)> copy, std::function<void(const QString&)> largeType,
                              std::function<void(const QString&)> failure)
{
    m_paletteRows->setShows({std::move(copy), std::move(largeType), std::move(failure)});
}

MediaFeature::~MediaFeature() = default;

void MediaFeature::install(Shell::FeatureContext& context)
{
    context.contributions.add(Shell::Contributions::Settings{QStringLiteral("media"), MediaSettings::declarations()});
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherMediaAndContacts, m_paletteRows.get()});
}

} // namespace Features::Media
