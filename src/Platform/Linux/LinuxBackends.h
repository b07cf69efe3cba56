#pragma once

#include "Platform/Backends.h"

#include <memory>
#include <mutex>

namespace Platform::Linux {

class JournalLogSink;
class LinuxApplicationHost;
class LinuxPasteboard;
class LinuxPreferenceDomains;
class X11HotKeyBackend;

// The real backends, each created on first use.
class LinuxBackends : public Backends {
public:
    LinuxBackends();
    ~LinuxBackends() override;

    ApplicationHost& applicationHost() override;
    HotKeyBackend& hotKeys() override;
    LogSink& logSink() override;
    Pasteboard& pasteboard() override;
    PreferenceDomains& preferenceDomains() override;
    SystemCommands& systemCommands() override;

private:
    template <typename T> T& lazily(std::unique_ptr<T>& slot, std::once_flag& flag)
    {
        std::call_once(flag, [&] { slot = std::make_unique<T>(); });
        return *slot;
    }

    std::once_flag m_applicationHostOnce, m_hotKeysOnce, m_logSinkOnce, m_pasteboardOnce, m_preferenceDomainsOnce;
    std::unique_ptr<LinuxApplicationHost> m_applicationHost;
    std::unique_ptr<X11HotKeyBackend> m_hotKeys;
    std::unique_ptr<JournalLogSink> m_logSink;
    std::unique_ptr<LinuxPasteboard> m_pasteboard;
    std::unique_ptr<LinuxPreferenceDomains> m_preferenceDomains;
    std::unique_ptr<SystemCommands> m_systemCommands;
};

} // namespace Platform::Linux
