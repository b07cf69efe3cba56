#pragma once

#include <optional>

namespace Base {
class Logger;
}

namespace Platform {

// A C library opened by its SONAME when something first needs it, rather than
// linked: a launch that never asks maps neither it nor what it pulls in. Kept
// open for the life of the app, since libraries built on GLib register types
// that cannot be unloaded.
class LoadedLibrary {
public:
    // The first call opens `soname` and fills `Functions` through
    // `bind(library, functions)`; every call gives the same functions, or
    // nothing (said once in `log`) when the library is not installed or lacks
    // one of them.
    template <typename Functions, bool (*bind)(const LoadedLibrary&, Functions&)>
    static const Functions* functions(const char* soname, const Base::Logger& log)
    {
        static const std::optional<Functions> bound = bindAll<Functions>(soname, log, bind);
        return bound ? &*bound : nullptr;
    }

    // The same without keeping the result: opens and binds on every call.
    template <typename Functions>
    static std::optional<Functions> bindAll(const char* soname, const Base::Logger& log,
                                            bool (*bind)(const LoadedLibrary&, Functions&))
    {
        const std::optional<LoadedLibrary> library = open(soname, log);
        Functions functions{};
        if (!library || !reportBound(bind(*library, functions), soname, log))
            return std::nullopt;
        return functions;
    }

    // Points `function` at the symbol `name`; false when the library lacks it.
    template <typename Function> bool bind(Function& function, const char* name) const
    {
        function = reinterpret_cast<Function>(symbol(name));
        return function != nullptr;
    }

private:
    explicit LoadedLibrary(void* handle) : m_handle(handle) {}

    static std::optional<LoadedLibrary> open(const char* soname, const Base::Logger& log);
    static bool reportBound(bool bound, const char* soname, const Base::Logger& log);
    void* symbol(const char* name) const;

    void* m_handle = nullptr;
};

} // namespace Platform
