#include "Platform/System/LoadedLibrary.h"

#include "Base/Log/Logger.h"

#include <QString>

#include <dlfcn.h>

namespace Platform {

std::optional<LoadedLibrary> LoadedLibrary::open(const char* soname, const Base::Logger& log)
{
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        log.error("The library {} could not be loaded: {}", Base::pub(QString::fromUtf8(soname)),
                  Base::pub(QString::fromUtf8(dlerror())));
        return std::nullopt;
    }
    return LoadedLibrary(handle);
}

bool LoadedLibrary::reportBound(bool bound, const char* soname, const Base::Logger& log)
{
    if (!bound)
        log.error("The library {} lacks a function it should have", Base::pub(QString::fromUtf8(soname)));
    return bound;
}

void* LoadedLibrary::symbol(const char* name) const
{
    return dlsym(m_handle, name);
}

} // namespace Platform
