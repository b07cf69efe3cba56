#include "Features/Storage/UI/StoragePages.h"

#include "Features/Storage/Activity/DiskActivityLog.h"
#include "Features/Storage/Cleanup/DiskCleanupModel.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/ActivityQuarnView.h"
#include "Features/Storage/UI/CleanupQuarnView.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QPushButton>

namespace Features::Storage {

StorageFeature::PageMakers StoragePages::makers()
{
    StorageFeature::PageMakers makers;
    makers[Shell::MainDestination::storage] = [] {
        auto* page = new CleanupQuarnView(StorageService::shared(), DiskCleanupModel::shared(), CleanupStage::shared());
        return Shell::MainPage{page, {page->toolbarItem()}};
    };
    makers[Shell::MainDestination::activity] = [] {
        auto* page = new ActivityQuarnView(DiskActivityLog::shared(), &StorageService::shared());
        return Shell::MainPage{page, {page->forgetButton()}};
    };
    return makers;
}

} // namespace Features::Storage
