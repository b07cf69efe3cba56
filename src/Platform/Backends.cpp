#include "Platform/Backends.h"

#include <QtGlobal>

#include <atomic>

namespace Platform {

namespace {
// Never destroyed: backends hold windows and tray icons that must not be torn
// down after the application object is gone, at static destruction.
std::atomic<Backends*> installed{nullptr};
} // namespace

Backends& Backends::current()
{
    Backends* backends = installed.load(std::memory_order_acquire);
    if (!backends)
        qFatal("Platform backends are used before they were installed");
    return *backends;
}

bool Backends::isInstalled()
{
    return installed.load(std::memory_order_acquire) != nullptr;
}

// Installed once near the start of main, before other threads exist.
void Backends::install(std::unique_ptr<Backends> backends)
{
    delete installed.exchange(backends.release(), std::memory_order_acq_rel);
}

} // namespace Platform
