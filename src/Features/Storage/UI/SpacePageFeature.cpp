#include "Features/Storage/UI/SpacePageFeature.h"

#include "Features/Storage/Scan/HomePlaces.h"
#include "Features/Storage/Space/SpaceQuarnModel.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/SpaceQuarnView.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/FileManager.h"
#include "Shell/Contributions.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

namespace Features::Storage {

void SpacePageFeature::registerWith(Shell::Contributions& contributions)
{
    Shell::Contributions::Page page{Shell::MainDestination::space};
    page.make = [] {
        auto* view = new SpaceQuarnView(SpaceQuarnModel::shared(), CleanupStage::shared(), systemEnvironment());
        return Shell::MainPage{view, {view->modePicker(), view->refreshButton()}};
    };
    page.start = [] { SpaceQuarnModel::shared().loadIfNeeded(); };
    page.cancel = [] {
        if (SpaceQuarnModel* model = SpaceQuarnModel::sharedIfMade())
            model->cancel();
    };
    contributions.add(page);
}

SpaceInspector::Environment SpacePageFeature::systemEnvironment()
{
    return {HomePlaces::current().home, [] { return LargeFileScanner::availableRoots(); },
        [](const QString& path) { Platform::Backends::current().desktop().fileManager().reveal(path); }, {}};
}

} // namespace Features::Storage
