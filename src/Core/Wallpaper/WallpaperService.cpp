#include "Core/Wallpaper/WallpaperService.h"

#include "Base/Log/Log.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Core/Wallpaper/PictureFile.h"
#include "Core/Wallpaper/WallpaperHistorySettings.h"
#include "Platform/Desktop/Wallpaper/WallpaperBackend.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QMimeDatabase>

#include <algorithm>

namespace Core {

namespace {

QStringList identifiers(const Platform::WallpaperScreens& screens)
{
    QStringList list;
    for (const Platform::WallpaperScreen& screen : screens)
        list.append(screen.identifier());
    return list;
}

QString refusedSentence(int refused)
{
    return QStringLiteral("The desktop did not change the wallpaper on %1 screen%2.")
        .arg(refused)
        .arg(refused == 1 ? QString() : QStringLiteral("s"));
}

QString picturesDetail(const WallpaperHistory::Plan& plan)
{
    QStringList names;
    for (const WallpaperHistory::Entry& entry : plan.pictures)
        names.append(QFileInfo(entry.path).fileName());
    // By character codes, capitals first: the same order on every machine.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    QString detail = names.join(QStringLiteral(", "));
    if (!plan.dynamic.isEmpty())
        detail += QStringLiteral(". A dynamic one cannot be put back exactly");
    return detail;
}

} // namespace

WallpaperService::WallpaperService(std::function<Platform::WallpaperBackend&()> backend, SettingsRules& rules,
                                   SystemStateRecord& record)
    : m_backend(std::move(backend))
    , m_rules(rules)
    , m_record(record)
{
}

WallpaperService::WallpaperService(Platform::WallpaperBackend& backend, SettingsRules& rules,
                                   SystemStateRecord& record)
    : WallpaperService([&backend]() -> Platform::WallpaperBackend& { return backend; }, rules, record)
{
}

bool WallpaperService::isImage(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    static const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(url.toLocalFile(), QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return false;
    const QString svg = QStringLiteral("image/svg+xml");
    return (type.name().startsWith(QLatin1String("image/")) || type.inherits(QStringLiteral("image/x-generic")))
        && type.name() != svg && !type.inherits(svg);
}

Platform::WallpaperScreens WallpaperService::screens() const
{
    return backend().screens();
}

Base::Result<void> WallpaperService::set(const QUrl& image, const Platform::WallpaperScreens& screens)
{
    if (!isImage(image))
        return Base::failure(notAPicture());
    if (!backend().canSet())
        return Base::failure(cannotSetHere());
    const QString path = QFileInfo(image.toLocalFile()).absoluteFilePath();
    if (!PictureFile::isRegular(path))
        return Base::failure(notAPicture());
    const QMutexLocker lock(&m_mutex);
    WallpaperHistory history = readHistory();
    bool recordedNow = false;
    for (const Platform::WallpaperScreen& screen : screens) {
        const QString identifier = screen.identifier();
        if (history.previous.contains(identifier))
            continue;
        if (const auto shown = backend().current(screen)) {
            history.previous.insert(identifier, *shown);
            recordedNow = true;
        }
    }
    // On disk before the desktop changes, so that a run that ends now
    // still knows what to put back.
    if (recordedNow && !writeHistory(history))
        return Base::failure(notRecorded());
    const int refused = screens.isEmpty() ? 0 : backend().set(path, screens);
    Base::Log::wallpaper().notice("Set a wallpaper on {} screen(s), {} refused", Base::pub(screens.size() - refused),
                                  Base::pub(refused));
    if (refused > 0)
        return Base::failure(refusedSentence(refused));
    return {};
}

WallpaperService::RestoreSummary WallpaperService::restoreSummary(const Platform::WallpaperScreens& screens)
{
    // Only the record: a change running the desktop's tools meanwhile is
    // not waited for, since the palette asks this on the GUI thread.
    const WallpaperHistory::Plan plan = readHistory().restorePlan(identifiers(screens));
    if (!plan.pictures.isEmpty())
        return {true, picturesDetail(plan)};
    if (!plan.dynamic.isEmpty()) {
        return {true, QStringLiteral(
                          "It was a dynamic wallpaper, which the desktop does not let an app set back. Choose it "
                          "again in the desktop's Settings")};
    }
    return {false, QStringLiteral("Tessary has not changed the wallpaper")};
}

WallpaperService::RestoreOutcome WallpaperService::restore(const Platform::WallpaperScreens& screens)
{
    const QMutexLocker lock(&m_mutex);
    WallpaperHistory history = readHistory();
    const WallpaperHistory::Plan plan = history.restorePlan(identifiers(screens));
    int restoredScreens = 0;
    for (const Platform::WallpaperScreen& screen : screens) {
        const auto found = plan.pictures.constFind(screen.identifier());
        if (found == plan.pictures.cend())
            continue;
        if (backend().putBack(*found, screen)) {
            history.previous.remove(screen.identifier());
            ++restoredScreens;
        }
    }
    for (const QString& identifier : plan.dynamic)
        history.previous.remove(identifier);
    writeHistory(history);
    Base::Log::wallpaper().notice("Put back the wallpaper of {} screen(s), {} dynamic", Base::pub(restoredScreens),
                                  Base::pub(plan.dynamic.size()));
    if (!plan.dynamic.isEmpty()) {
        return {QStringLiteral(
                    "Restored what could be. A dynamic wallpaper has to be chosen again in the desktop's Settings."),
                true};
    }
    if (restoredScreens > 0)
        return {restored(), false};
    return {QStringLiteral("The earlier wallpaper could not be put back."), false};
}

void WallpaperService::openSettings()
{
    backend().openSettings();
}

WallpaperHistory WallpaperService::history()
{
    return readHistory();
}

bool WallpaperService::hasRecord() const
{
    return !recorded().isEmpty() || m_rules.object(WallpaperHistorySettings::previous.key).has_value()
        || m_rules.object(WallpaperHistorySettings::legacyKey).has_value();
}

void WallpaperService::setHistory(const WallpaperHistory& history)
{
    const QMutexLocker lock(&m_mutex);
    writeHistory(history);
}

std::optional<QString> WallpaperService::shownPicture(const Platform::WallpaperScreen& screen)
{
    const auto shown = backend().current(screen);
    if (!shown || shown->isFolder)
        return std::nullopt;
    return shown->path;
}

// The record, with what older builds left in the settings folded in once:
// their history where the record has no entry for a screen, and the
// earliest form (by display number) into a history that holds nothing.
// Both leave the settings only when the record holds them.
WallpaperHistory WallpaperService::readHistory()
{
    const QMutexLocker lock(&m_recordMutex);
    WallpaperHistory history = recorded();
    const bool hasOlder = m_rules.object(WallpaperHistorySettings::previous.key).has_value();
    const bool hasLegacy = m_rules.object(WallpaperHistorySettings::legacyKey).has_value();
    if (!hasOlder && !hasLegacy)
        return history;
    const WallpaperHistory older = m_rules.read(WallpaperHistorySettings::previous);
    for (auto entry = older.previous.cbegin(); entry != older.previous.cend(); ++entry)
        if (!history.previous.contains(entry.key()))
            history.previous.insert(entry.key(), entry.value());
    if (hasLegacy) {
        const QMap<QString, QString> legacy = legacyRecord();
        const bool wasEmpty = history.isEmpty();
        // Linux names no screen by a display number, so each keeps its number.
        history.adoptLegacy(
            legacy, [](const QString&) { return std::optional<QString>(); },
            [](const QString& path) { return QFileInfo(path).isDir(); });
        if (!legacy.isEmpty())
            Base::Log::wallpaper().notice("Folded {} gallery wallpaper record(s) into one, adopted: {}",
                                          Base::pub(legacy.size()), Base::pub(wasEmpty));
    }
    if (writeRecord(history)) {
        m_rules.remove(WallpaperHistorySettings::previous);
        m_rules.store().removeObject(WallpaperHistorySettings::legacyKey);
    }
    return history;
}

// A record that does not decode holds nothing to put back.
WallpaperHistory WallpaperService::recorded() const
{
    const QJsonObject object = m_record.read(area);
    if (object.isEmpty())
        return {};
    return WallpaperHistory::decode(QJsonDocument(object).toJson(QJsonDocument::Compact)).value_or(WallpaperHistory());
}

bool WallpaperService::writeHistory(const WallpaperHistory& history)
{
    const QMutexLocker lock(&m_recordMutex);
    return writeRecord(history);
}

bool WallpaperService::writeRecord(const WallpaperHistory& history)
{
    return m_record.write(area, history.isEmpty() ? QJsonObject() : QJsonDocument::fromJson(history.encode()).object());
}

QMap<QString, QString> WallpaperService::legacyRecord() const
{
    const auto stored = m_rules.object(WallpaperHistorySettings::legacyKey);
    if (!stored)
        return {};
    QMap<QString, QString> legacy;
    const auto* dictionary = stored->dictionary();
    if (!dictionary)
        return {};
    for (auto it = dictionary->cbegin(); it != dictionary->cend(); ++it) {
        const auto path = it->toString();
        if (!path)
            return {};
        legacy.insert(it.key(), *path);
    }
    return legacy;
}

QString WallpaperService::notAPicture()
{
    return QStringLiteral("That is not a picture.");
}

QString WallpaperService::cannotSetHere()
{
    return QStringLiteral("This desktop gives Tessary no way to set the wallpaper.");
}

QString WallpaperService::restored()
{
    return QStringLiteral("Wallpaper restored");
}

QString WallpaperService::notRecorded()
{
    return QStringLiteral("Tessary could not save the wallpaper to put back, so it changed nothing.");
}

} // namespace Core
