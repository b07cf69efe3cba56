#include "Platform/Backends.h"

#include <QtGlobal>

#include <atomic>

namespace Platform {

namespace {
std::atomic<Backends*> installed{nullptr};
std::unique_ptr<Backends>& owner()
{
    static std::unique_ptr<Backends> backends;
    return backends;
}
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
    installed.store(backends.get(), std::memory_order_release);
    owner() = std::move(backends);
}

} // namespace Platform
