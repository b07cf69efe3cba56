#pragma once

#include "Base/Result.h"

#include <QString>

#include <optional>

namespace Platform {
class DesktopSettings;
}

namespace Features::QuickActions {

// The desktop settings behind two quick actions: GNOME's colour scheme, and
// whether the file manager shows hidden files (the first of the known file
// managers' keys that this computer has). Each reads none where the desktop
// has no such setting.
class DesktopSwitches {
public:
    struct Key {
        QString schema;
        QString key;
    };

    explicit DesktopSwitches(Platform::DesktopSettings& settings);

    std::optional<bool> isDark() const;
    Base::Result<void> setDark(bool dark);

    std::optional<bool> showsHiddenFiles() const;
    Base::Result<void> setShowsHiddenFiles(bool shown);

    static const Key& colourScheme();
    static const QList<Key>& hiddenFilesKeys();
    // The colour scheme's value read as dark: "prefer-dark" alone.
    static bool isDarkScheme(const QString& scheme);

private:
    std::optional<Key> hiddenFilesKey() const;

    Platform::DesktopSettings& m_settings;
};

} // namespace Features::QuickActions
