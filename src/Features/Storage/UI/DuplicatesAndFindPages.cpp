#include "Features/Storage/UI/DuplicatesAndFindPages.h"

#include "Core/FileSearch/GatheringClock.h"
#include "Core/Wallpaper/WallpaperService.h"
#include "Features/Storage/Duplicates/DuplicateStager.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/DuplicatesQuarnView.h"
#include "Features/Storage/UI/FindQuarnView.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Search/SearchBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Files/QuickLookPreview.h"
#include "UI/Kit/FileActions.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>

namespace Features::Storage {

namespace {

Shell::QuickLookPreview& pagesQuickLook()
{
    static Shell::QuickLookPreview preview(Platform::Backends::current().desktop().filePreviewer());
    return preview;
}

} // namespace

void DuplicatesAndFindPages::registerWith(Shell::Contributions& contributions, UI::HUD& hud)
{
    Shell::Contributions::Page duplicates{Shell::MainDestination::duplicates};
    duplicates.make = [] {
        auto* view = new DuplicatesQuarnView(StorageService::shared(), CleanupStage::shared(), DuplicateStager::shared(),
                                             &UI::FileActions::reveal);
        view->scanButton()->show();
        return Shell::MainPage{view, {view->scanButton()}};
    };
    contributions.add(duplicates);

    Shell::Contributions::Page find{Shell::MainDestination::find};
    find.make = [&hud] {
        FindQuarnView::Services services{
            {&Platform::Backends::current().search().metadataSearch(), &Core::GatheringClock::system(),
             QDir::homePath(), nullptr, {}, {}, {}},
            &hud,
            &pagesQuickLook(),
            &Core::WallpaperService::shared(),
            [](const QString& text) {
                QClipboard* clipboard = QGuiApplication::clipboard();
                clipboard->clear();
                clipboard->setText(text);
            }};
        return Shell::MainPage{new FindQuarnView(services, CleanupStage::shared()), {}};
    };
    contributions.add(find);
}

} // namespace Features::Storage
