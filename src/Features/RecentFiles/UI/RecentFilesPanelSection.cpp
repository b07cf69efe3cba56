#include "Features/RecentFiles/UI/RecentFilesPanelSection.h"

#include "Features/RecentFiles/UI/RecentFilesSection.h"
#include "Shell/Contributions.h"

namespace Features::RecentFiles {

void RecentFilesPanelSection::registerWith(Shell::Contributions& contributions, RecentFilesService& service,
                                           ThumbnailCache& thumbnails)
{
    contributions.add(Shell::Contributions::PanelSection{
        Core::PanelSection::files, [&service, &thumbnails] { return new RecentFilesSection(service, thumbnails); }});
}

} // namespace Features::RecentFiles
