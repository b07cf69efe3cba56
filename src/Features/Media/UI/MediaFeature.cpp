#include "Features/Media/UI/MediaFeature.h"

#include "Features/Media/MediaPaletteSource.h"
#include "Features/Media/MediaService.h"
#include "Platform/Applications/ApplicationCatalogue.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/LargeTypeController.h"

#include <QFileInfo>

namespace Features::Media {

MediaFeature::MediaFeature(Platform::Backends& platform)
    : m_service(std::make_unique<MediaService>(platform.desktop().mprisPlayers(), platform.input().inputTapMaker(),
                                               platform.permissions().permissionProbe(),
                                               platform.input().mediaKeyGrabs(),
                                               [&catalogue = platform.applications().catalogue()] {
                                                   const auto entry = catalogue.defaultEntry(QStringLiteral("audio/mpeg"));
                                                   return entry ? QFileInfo(*entry).completeBaseName() : QString();
                                               }))
    , m_paletteRows(std::make_unique<MediaPaletteSource>(*m_service, MediaPaletteSource::Shows{}))
{
}

MediaFeature::~MediaFeature() = default;

void MediaFeature::install(UI::FeatureContext& context)
{
    // The rows copy plain text, show it large and say a failure on the overlay.
    m_paletteRows->setShows({
        [&pasteboard = context.platform.clipboard().pasteboard()](const QString& text) { pasteboard.writeText(text); },
        [&largeType = context.largeType](const QString& text) { largeType.show(text); },
        [&hud = context.hud](const QString& sentence) {
            hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
        },
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherMediaAndContacts, m_paletteRows.get()});
}

} // namespace Features::Media
