#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace Core {
class Defaults;
struct GlobalShortcut;
} // namespace Core

namespace Features::Clipboard {

// The clipboard's keys over the one settings store, read afresh at every
// call with each key's own default and clamp.
class ClipboardSettings {
public:
    explicit ClipboardSettings(Core::Defaults& defaults);

    Core::Defaults& defaults() const { return m_defaults; }

    // Below 1 or absent: 200; at most 2000.
    int maxEntries() const;
    // Seconds; 0, negative or absent: 0.5; else held within 0.2 .. 5.
    double pollInterval() const;
    bool cleansTrackingParameters() const;
    // Seconds of idle time before the clipboard is cleared; 0 means off.
    double autoClearInterval() const;
    bool clearsOnSleep() const;
    int retentionDays() const;

    bool ignoreConcealed() const;
    bool ignoreSecretLooking() const;
    bool ignoreDuringSecureInput() const;
    QSet<QString> ignoredBundleIDs() const;

    std::optional<Core::GlobalShortcut> plainTextPasteShortcut() const;

private:
    Core::Defaults& m_defaults;
};

} // namespace Features::Clipboard
