#include "Features/Storage/StorageFeature.h"

#include "Features/Storage/StorageService.h"
#include "Shell/Contributions.h"

namespace Features::Storage {

void StorageFeature::registerWith(Shell::Contributions& contributions, std::function<StorageService*()> service)
{
    Shell::Contributions::Page page{Shell::MainDestination::storage};
    page.cancel = [service = std::move(service)] {
        if (StorageService* running = service())
            running->cancelScan();
    };
    contributions.add(page);
}

} // namespace Features::Storage
