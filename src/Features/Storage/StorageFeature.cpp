#include "Features/Storage/StorageFeature.h"

#include "Features/Storage/Scan/StorageService.h"
#include "Shell/Contributions.h"

namespace Features::Storage {

void StorageFeature::registerWith(Shell::Contributions& contributions, std::function<StorageService*()> service,
                                  const PageMakers& pages)
{
    Shell::Contributions::Page page{Shell::MainDestination::storage};
    if (const auto cleanup = pages.find(Shell::MainDestination::storage); cleanup != pages.end())
        page.make = cleanup->second;
    page.cancel = [service = std::move(service)] {
        if (StorageService* running = service())
            running->cancelScan();
    };
    contributions.add(page);
    for (const auto& [destination, make] : pages) {
        if (destination != Shell::MainDestination::storage)
            contributions.add(Shell::Contributions::Page{destination, make});
    }
}

} // namespace Features::Storage
