#pragma once

#include <memory>
#include <mutex>

namespace Platform {

// A backend made on first use, exactly once, whichever thread asks first.
template <typename T>
class LazyBackend {
public:
    template <typename... Args>
    T& get(const Args&... args)
    {
        std::call_once(m_once, [&] { m_backend = std::make_unique<T>(args...); });
        return *m_backend;
    }

    // The same, made by `make`, which returns a std::unique_ptr<T>.
    template <typename Make>
    T& getWith(Make make)
    {
        std::call_once(m_once, [&] { m_backend = make(); });
        return *m_backend;
    }

private:
    std::once_flag m_once;
    std::unique_ptr<T> m_backend;
};

} // namespace Platform
