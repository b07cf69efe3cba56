#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace Features::AppUpdates {

// Which of the system's package managers installed an app.
enum class SoftwareManager { apt, flatpak, snap };

// An installed app as the update check sees it, taken from the uninstaller's
// listing: its desktop-file id, the version its owner gives, the AppImage's
// update feed, and the package behind it when a manager installed it.
struct UpdatableApp {
    QString path; // the identity: the AppImage, deploy folder, snap or entry
    QString desktopID; // the desktop-file id
    QString name;
    std::optional<QString> shortVersion;
    std::optional<QString> build; // none on this desktop
    std::optional<QUrl> feedURL; // an AppImage's zsync file, https only
    bool isFromAppStore = false; // owned by apt, Flatpak or Snap
    std::optional<SoftwareManager> manager;
    QString package; // apt's package, Flatpak's application id or the snap

    const QString& id() const { return path; }
    bool operator==(const UpdatableApp&) const = default;

    // The feed of "zsync|https://…" update information; nothing for other forms.
    static std::optional<QUrl> feedOf(const QString& updateInformation);
    static QString managerName(SoftwareManager manager);
};

// An installed Homebrew cask as the check sees it.
struct CaskApp {
    QString token;
    QStringList appNames;
    std::optional<QString> available;
    bool operator==(const CaskApp&) const = default;
};

} // namespace Features::AppUpdates
