#pragma once

#include "Core/Wallpaper/WallpaperService.h"
#include "Features/Wallpaper/WallpaperLibrary.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace Base {
class QueuedWork;
}

namespace Core {
class SettingsRules;
class WallpaperService;
} // namespace Core

namespace Features::Wallpaper {

// The gallery's one model: the chosen folder and its pictures, the picture
// last set, the sentence of the last failure, and the shuffle, whose timer
// exists only while it runs. Folders are listed, and pictures set, on the
// queue "com.tessary.app.wallpaper", one at a time; a listing that a newer
// one overtook is dropped. GUI thread; `changed` follows every change.
class WallpaperGalleryService : public QObject {
    Q_OBJECT

public:
    WallpaperGalleryService(Core::WallpaperService& wallpaper, Core::SettingsRules& rules,
                            WallpaperLibrary::Random random = WallpaperLibrary::uniformRandom);
    ~WallpaperGalleryService() override;

    const std::optional<QString>& folder() const { return m_folder; }
    const QStringList& images() const { return m_images; }
    bool isLoading() const { return m_isLoading; }
    // The picture this gallery last set; at first, what the primary screen shows.
    const std::optional<QString>& current() const { return m_current; }
    const std::optional<QString>& message() const { return m_message; }
    bool isShuffling() const { return m_shuffleTimer != nullptr; }
    // The running timer's interval; none while stopped.
    std::optional<int> shuffleIntervalMilliseconds() const;
    // Work queued and not yet finished.
    bool isBusy() const;

    void choose(const QString& folder);
    // Lists the folder again.
    void reload();
    // `done` is told whether it was set, with the failure's sentence.
    void set(const QString& picture, std::function<void(const Base::Result<void>&)> done = {});
    // Puts back what the screens showed first; a restore ends the shuffle.
    // Nothing happens while nothing is recorded; else `done` gets the outcome.
    void restore(std::function<void(const Core::WallpaperService::RestoreOutcome&)> done = {});
    // Another picture of the folder, listed afresh, now.
    void shuffleOnce();
    void setShuffleMinutes(int minutes);
    // The interval as stored; WallpaperShuffle says what it means.
    int storedShuffleMinutes() const;
    // Saves the switch, then starts or stops the shuffle.
    void setShuffleEnabled(bool enabled);
    // Starts or stops the shuffle to match its switch and the folder.
    void reconcileShuffle();

    // Whether a restore has anything to put back.
    bool canRestore() const;

signals:
    void changed();

private:
    void startShuffleTimer();
    void learnCurrent();

    Core::WallpaperService& m_wallpaper;
    Core::SettingsRules& m_rules;
    WallpaperLibrary::Random m_random;
    std::optional<QString> m_folder;
    QStringList m_images;
    bool m_isLoading = false;
    std::optional<QString> m_current;
    bool m_currentKnown = false;
    std::optional<QString> m_message;
    quint64 m_generation = 0;
    std::unique_ptr<QTimer> m_shuffleTimer;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::Wallpaper
