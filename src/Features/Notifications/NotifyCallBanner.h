#pragma once

#include "Features/Notifications/AXNodeSnapshot.h"

#include <QString>

#include <functional>
#include <optional>

namespace Platform {
struct NotifyCall;
}

namespace Features::Notifications {

// A Notify call as one banner node, so the banner rules read it as they read
// any banner: app name, summary and body in its description, the summary
// and the body's text as its "title" and "body" texts, and as its key the
// sender and the notification it replaces, when it replaces one.
class NotifyCallBanner {
public:
    static constexpr qsizetype appNameLimit = 256;
    static constexpr qsizetype summaryLimit = 1024;
    static constexpr qsizetype bodyLimit = 16384;

    // The Name of a desktop entry by its id; nothing when none is installed.
    using EntryName = std::function<std::optional<QString>(const QString& desktopEntry)>;

    // Reads the picture files the call names: off the GUI thread.
    static AXNodeSnapshot node(const Platform::NotifyCall& call, const EntryName& entryName);
    // The call's own app name, else the Name of the entry it names.
    static QString appName(const Platform::NotifyCall& call, const EntryName& entryName);
    static std::optional<QString> key(const Platform::NotifyCall& call);
};

} // namespace Features::Notifications
