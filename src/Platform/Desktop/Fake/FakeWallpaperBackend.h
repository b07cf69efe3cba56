#pragma once

#include "Platform/Desktop/Wallpaper/WallpaperBackend.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>

namespace Platform::Fake {

// A desktop whose screens show what tests say; setting a picture shows it,
// except on screens told to refuse. Any thread.
class FakeWallpaperBackend : public WallpaperBackend {
public:
    WallpaperScreens screens() const override
    {
        const QMutexLocker lock(&m_mutex);
        return m_screens;
    }
    bool canSet() const override { return m_canSet; }
    std::optional<DesktopWallpaper> current(const WallpaperScreen& screen) override
    {
        const QMutexLocker lock(&m_mutex);
        const auto found = m_shown.constFind(screen.identifier());
        return found == m_shown.cend() ? std::nullopt : std::optional(*found);
    }
    int set(const QString& path, const WallpaperScreens& screens) override
    {
        const QMutexLocker lock(&m_mutex);
        m_setPaths.append(path);
        int refused = 0;
        for (const WallpaperScreen& screen : screens) {
            if (m_refusing.contains(screen.identifier())) {
                ++refused;
                continue;
            }
            // A new picture keeps the desktop's own settings of the screen.
            DesktopWallpaper shown = m_shown.value(screen.identifier());
            shown.path = path;
            shown.isFolder = false;
            m_shown.insert(screen.identifier(), shown);
        }
        return refused;
    }
    bool putBack(const DesktopWallpaper& wallpaper, const WallpaperScreen& screen) override
    {
        const QMutexLocker lock(&m_mutex);
        if (m_refusing.contains(screen.identifier()))
            return false;
        m_shown.insert(screen.identifier(), wallpaper);
        ++m_putBacks;
        return true;
    }
    void openSettings() override { ++m_settingsOpened; }

    // Tests set these while nothing else calls.
    void setScreens(WallpaperScreens screens)
    {
        const QMutexLocker lock(&m_mutex);
        m_screens = std::move(screens);
    }
    void show(const WallpaperScreen& screen, DesktopWallpaper wallpaper)
    {
        const QMutexLocker lock(&m_mutex);
        m_shown.insert(screen.identifier(), std::move(wallpaper));
    }
    void forget(const WallpaperScreen& screen)
    {
        const QMutexLocker lock(&m_mutex);
        m_shown.remove(screen.identifier());
    }
    void setRefusing(const WallpaperScreen& screen, bool refusing)
    {
        const QMutexLocker lock(&m_mutex);
        if (refusing)
            m_refusing.insert(screen.identifier());
        else
            m_refusing.remove(screen.identifier());
    }
    void setCanSet(bool canSet) { m_canSet = canSet; }

    QStringList setPaths() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_setPaths;
    }
    int putBacks() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_putBacks;
    }
    int settingsOpened() const { return m_settingsOpened; }

private:
    mutable QMutex m_mutex;
    WallpaperScreens m_screens;
    QHash<QString, DesktopWallpaper> m_shown;
    QSet<QString> m_refusing;
    QStringList m_setPaths;
    int m_putBacks = 0;
    bool m_canSet = true;
    int m_settingsOpened = 0;
};

} // namespace Platform::Fake
