#include "Features/Wallpaper/WallpaperGalleryService.h"

#include "Base/Threads/QueuedWork.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Wallpaper/WallpaperService.h"
#include "Features/Wallpaper/WallpaperSettings.h"
#include "Features/Wallpaper/WallpaperShuffle.h"

#include <QTimer>
#include <QUrl>

namespace Features::Wallpaper {

namespace {

struct ShuffleStep {
    QStringList images;
    std::optional<QString> picked;
    std::optional<QString> message;
};

struct RestoreStep {
    Core::WallpaperService::RestoreOutcome outcome;
    std::optional<QString> shown;
};

} // namespace

WallpaperGalleryService::WallpaperGalleryService(Core::WallpaperService& wallpaper, Core::SettingsRules& rules,
                                                 WallpaperLibrary::Random random)
    : m_wallpaper(wallpaper)
    , m_rules(rules)
    , m_random(std::move(random))
    , m_work(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.wallpaper")))
{
    const QString folder = m_rules.read(WallpaperSettings::galleryFolder);
    if (!folder.isEmpty())
        m_folder = folder;
}

WallpaperGalleryService::~WallpaperGalleryService() = default;

std::optional<int> WallpaperGalleryService::shuffleIntervalMilliseconds() const
{
    return m_shuffleTimer ? std::optional(m_shuffleTimer->interval()) : std::nullopt;
}

bool WallpaperGalleryService::isBusy() const
{
    return m_work->isBusy();
}

bool WallpaperGalleryService::canRestore() const
{
    return m_wallpaper.hasRecord();
}

void WallpaperGalleryService::learnCurrent()
{
    // Read once, off the GUI thread, unless a picture was set meanwhile.
    if (m_currentKnown)
        return;
    m_currentKnown = true;
    const auto screens = m_wallpaper.screens();
    if (screens.isEmpty())
        return;
    m_work->run([&wallpaper = m_wallpaper, screen = screens.first()] { return wallpaper.shownPicture(screen); },
                [this](std::optional<QString> shown) {
                    if (m_current)
                        return;
                    m_current = std::move(shown);
                    emit changed();
                });
}

void WallpaperGalleryService::choose(const QString& folder)
{
    m_rules.write(WallpaperSettings::galleryFolder, folder);
    m_folder = folder;
    reload();
}

void WallpaperGalleryService::reload()
{
    learnCurrent();
    if (!m_folder) {
        m_images.clear();
        emit changed();
        return;
    }
    const quint64 generation = ++m_generation;
    m_isLoading = true;
    emit changed();
    m_work->run([folder = *m_folder] { return WallpaperLibrary::images(folder); },
                [this, generation](QStringList images) {
                    if (generation != m_generation)
                        return;
                    m_images = std::move(images);
                    m_isLoading = false;
                    emit changed();
                });
}

void WallpaperGalleryService::set(const QString& picture, std::function<void(const Base::Result<void>&)> done)
{
    m_currentKnown = true;
    m_work->run([&wallpaper = m_wallpaper, picture, screens = m_wallpaper.screens()] {
        return wallpaper.set(QUrl::fromLocalFile(picture), screens);
    },
                [this, picture, done = std::move(done)](const Base::Result<void>& set) {
                    m_current = picture;
                    m_message = set ? std::nullopt : std::optional(set.error());
                    emit changed();
                    if (done)
                        done(set);
                });
}

void WallpaperGalleryService::restore(std::function<void(const Core::WallpaperService::RestoreOutcome&)> done)
{
    if (!canRestore())
        return;
    m_rules.write(WallpaperSettings::shuffleEnabled, false);
    reconcileShuffle();
    m_currentKnown = true;
    m_work->run(
        [&wallpaper = m_wallpaper, screens = m_wallpaper.screens()] {
            RestoreStep step{wallpaper.restore(screens), {}};
            if (!screens.isEmpty())
                step.shown = wallpaper.shownPicture(screens.first());
            return step;
        },
        [this, done = std::move(done)](RestoreStep step) {
            m_current = std::move(step.shown);
            const QString& text = step.outcome.text;
            m_message = text == Core::WallpaperService::restored() ? std::nullopt : std::optional(text);
            emit changed();
            if (done)
                done(step.outcome);
        });
}

void WallpaperGalleryService::shuffleOnce()
{
    learnCurrent();
    m_work->run(
        [&wallpaper = m_wallpaper, folder = m_folder, images = m_images, current = m_current, random = m_random,
         screens = m_wallpaper.screens()] {
            ShuffleStep step{folder ? WallpaperLibrary::images(*folder) : images, {}, {}};
            step.picked = WallpaperLibrary::shuffled(step.images, current, random);
            if (step.picked) {
                if (const Base::Result<void> set = wallpaper.set(QUrl::fromLocalFile(*step.picked), screens); !set)
                    step.message = set.error();
            }
            return step;
        },
        [this, listed = m_folder.has_value()](ShuffleStep step) {
            if (listed)
                m_images = std::move(step.images);
            if (step.picked) {
                m_current = std::move(step.picked);
                m_message = std::move(step.message);
            }
            emit changed();
        });
}

void WallpaperGalleryService::setShuffleMinutes(int minutes)
{
    m_rules.write(WallpaperSettings::shuffleMinutes, minutes);
    if (isShuffling())
        startShuffleTimer();
    emit changed();
}

int WallpaperGalleryService::storedShuffleMinutes() const
{
    return m_rules.read(WallpaperSettings::shuffleMinutes);
}

void WallpaperGalleryService::setShuffleEnabled(bool enabled)
{
    m_rules.write(WallpaperSettings::shuffleEnabled, enabled);
    reconcileShuffle();
    emit changed();
}

void WallpaperGalleryService::startShuffleTimer()
{
    m_shuffleTimer = std::make_unique<QTimer>();
    // Whole seconds are close enough for minutes apart, and cost fewer wake-ups.
    m_shuffleTimer->setTimerType(Qt::VeryCoarseTimer);
    m_shuffleTimer->setInterval(WallpaperShuffle::intervalMilliseconds(storedShuffleMinutes()));
    connect(m_shuffleTimer.get(), &QTimer::timeout, this, &WallpaperGalleryService::shuffleOnce);
    m_shuffleTimer->start();
}

void WallpaperGalleryService::reconcileShuffle()
{
    if (m_rules.read(WallpaperSettings::shuffleEnabled) && m_folder) {
        if (isShuffling())
            return;
        if (m_images.isEmpty())
            reload();
        startShuffleTimer();
        emit changed();
        return;
    }
    if (isShuffling()) {
        m_shuffleTimer.reset();
        emit changed();
    }
}

} // namespace Features::Wallpaper
