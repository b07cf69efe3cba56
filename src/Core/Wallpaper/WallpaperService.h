#pragma once

#include "Base/Result.h"
#include "Core/Wallpaper/WallpaperHistory.h"
#include "Platform/Desktop/Wallpaper/WallpaperScreen.h"

#include <QMutex>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Platform {
class WallpaperBackend;
}

namespace Core {

class SettingsRules;
class SystemStateRecord;

// Makes a picture the wallpaper of the connected screens and puts back,
// screen by screen, what each showed before Tessary first changed it. Holds
// no state: the history is read from the system-state record afresh and
// written back by every call, and it is on disk before a wallpaper changes.
// Any thread, one call at a time; the desktop's tools may take up to 5 s, so
// a caller that can wait off the GUI thread does.
class WallpaperService {
public:
    static inline const QString area = QStringLiteral("wallpapers");

    // The backend is asked for on first use, so that choosing it waits
    // until the wallpaper is wanted.
    WallpaperService(std::function<Platform::WallpaperBackend&()> backend, SettingsRules& rules,
                     SystemStateRecord& record);
    WallpaperService(Platform::WallpaperBackend& backend, SettingsRules& rules, SystemStateRecord& record);

    // A local picture the desktop can show: an image type by its name, not SVG.
    static bool isImage(const QUrl& url);

    // The connected screens, the primary first. GUI thread.
    Platform::WallpaperScreens screens() const;

    // On every screen named, recording what each showed first (nothing
    // changes when that cannot be saved); when something failed, a
    // sentence for the person.
    Base::Result<void> set(const QUrl& image, const Platform::WallpaperScreens& screens);
    // On every connected screen. GUI thread.
    Base::Result<void> setOnEveryScreen(const QUrl& image) { return set(image, screens()); }

    struct RestoreSummary {
        bool available = false;
        QString detail;
    };
    RestoreSummary restoreSummary(const Platform::WallpaperScreens& screens);

    struct RestoreOutcome {
        QString text;
        // What could not be put back has to be chosen in the desktop's own
        // settings, which the caller may open.
        bool opensSettings = false;
    };
    RestoreOutcome restore(const Platform::WallpaperScreens& screens);

    // The desktop's wallpaper settings, where it has them.
    void openSettings();

    // Reading folds in what older builds left in the settings, which leaves
    // them once the record holds it.
    WallpaperHistory history();
    // Whether anything is recorded, read without waiting for a call that
    // runs the desktop's tools.
    bool hasRecord() const;
    void setHistory(const WallpaperHistory& history);

    // The picture a screen shows now, as far as the desktop says.
    std::optional<QString> shownPicture(const Platform::WallpaperScreen& screen);

    static QString notAPicture();
    static QString cannotSetHere();
    static QString restored();
    static QString notRecorded();

private:
    WallpaperHistory readHistory();
    WallpaperHistory recorded() const;
    bool writeHistory(const WallpaperHistory& history);
    // The same, with the record's lock held already.
    bool writeRecord(const WallpaperHistory& history);
    QMap<QString, QString> legacyRecord() const;

    Platform::WallpaperBackend& backend() const { return m_backend(); }

    std::function<Platform::WallpaperBackend&()> m_backend;
    SettingsRules& m_rules;
    SystemStateRecord& m_record;
    // One change of the wallpaper at a time.
    QMutex m_mutex;
    // The record, held only while it is read or written.
    mutable QMutex m_recordMutex;
};

} // namespace Core
