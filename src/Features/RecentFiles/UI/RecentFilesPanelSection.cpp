#include "Features/RecentFiles/UI/RecentFilesPanelSection.h"

#include "Features/RecentFiles/RecentFilesHomeTile.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "Features/RecentFiles/UI/RecentFilesSection.h"
#include "Shell/Contributions.h"

namespace Features::RecentFiles {

void RecentFilesPanelSection::registerWith(Shell::Contributions& contributions, RecentFilesService& service,
                                           ThumbnailCache& thumbnails)
{
    contributions.add(Shell::Contributions::PanelSection{
        Core::PanelSection::files,
        [&service, &thumbnails] { return new RecentFilesSection(service, thumbnails); },
        {},
        [&service] { return RecentFilesHomeTile::state(service.files()); },
        [&service](QObject* context, std::function<void()> changed) {
            QObject::connect(&service, &RecentFilesService::filesChanged, context, changed);
        },
    });
}

} // namespace Features::RecentFiles
