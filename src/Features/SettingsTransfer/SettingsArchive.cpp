#include "Features/SettingsTransfer/SettingsArchive.h"

#include "Platform/Settings/SettingsDocument.h"
#include "Platform/Settings/UserDefaults.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>

namespace Features::SettingsTransfer {

namespace {

using SettingsArchiveKind = Platform::SettingsValue::Kind;

// The kinds a key's owner stores, as a mask of their bits.
constexpr unsigned settingsArchiveBit(SettingsArchiveKind kind) { return 1u << unsigned(kind); }
constexpr unsigned settingsArchiveSwitch = settingsArchiveBit(SettingsArchiveKind::boolean);
constexpr unsigned settingsArchiveNumber = settingsArchiveBit(SettingsArchiveKind::integer) | settingsArchiveBit(SettingsArchiveKind::real);
constexpr unsigned settingsArchiveText = settingsArchiveBit(SettingsArchiveKind::string);
// Shortcuts and records are kept as JSON data.
constexpr unsigned settingsArchiveRecord = settingsArchiveBit(SettingsArchiveKind::data);
constexpr unsigned settingsArchiveList = settingsArchiveBit(SettingsArchiveKind::array);
// Keys whose owners are not part of this build yet: any kind but a date.
constexpr unsigned settingsArchiveAny = ~settingsArchiveBit(SettingsArchiveKind::date);

struct SettingsArchiveKey {
    const char* key;
    unsigned kinds;
};

const QMap<QString, unsigned>& settingsArchiveKinds()
{
    constexpr unsigned S = settingsArchiveSwitch, N = settingsArchiveNumber, T = settingsArchiveText,
                   R = settingsArchiveRecord, L = settingsArchiveList, X = settingsArchiveAny;

    static const SettingsArchiveKey keys[] = {
        {"automation.enabled", S},
        {"menuBarSections.enabled", S}, {"menuBarSections.alwaysHidden", X}, {"menuBarSections.autoHideDelay", N},
        {"menuBarSections.shortcut", R},
        {"capture.followUp", T}, {"capture.areaShortcut", R}, {"capture.scrollingShortcut", R}, {"capture.windowShortcut", R},
        {"capture.screenShortcut", R}, {"capture.recordShortcut", R},
        {"clipboard.historyEnabled", S}, {"clipboard.maxEntries", N}, {"clipboard.pollInterval", N},
        {"clipboard.ignoreConcealed", S}, {"clipboard.ignoreSecretLooking", S}, {"clipboard.ignoreDuringSecureInput", S},
        {"clipboard.ignoredBundleIDs", L}, {"clipboard.panelShortcut", R}, {"clipboard.pasteOnSelect", S},
        {"clipboard.plainTextPasteShortcut", R}, {"clipboard.autoClearInterval", N}, {"clipboard.clearsOnSleep", S},
        {"clipboard.cleansTrackingParameters", S}, {"clipboard.retentionDays", N},
        {"keyboardCleaning.shortcut", R}, {"keyboardCleaning.timeout", N}, {"keyboardCleaning.blocksMediaKeys", S},
        {"keepAwake.duration", N}, {"keepAwake.allowsDisplaySleep", S}, {"keepAwake.showsInMenuBar", S},
        {"share.provider", T}, {"share.length", T},
        {"panel.sections", R}, {"panel.showsDisplaySlider", S}, {"panel.showsSoundSlider", S}, {"panel.reopens", T},
        {"menuBar.modules", L}, {"menuBar.clickAction", T}, {"menuBar.order", L}, {"menuBar.memoryStyle", T},
        {"menuBar.networkStyle", T}, {"menuBar.diskStyle", T}, {"menuBar.showsGraphs", S},
        {"recentFiles.enabled", S}, {"recentFiles.count", N},
        {"alerts.thresholds", R},
        {"sensors.enabled", S}, {"sensors.pollInterval", N},
        {"disks.enabled", S}, {"disks.pollInterval", N},
        {"network.monitorEnabled", S}, {"network.pollInterval", N},
        {"networkInspector.configuration", R},
        {"snippets.enabled", S},
        {"windows.maximiseShortcut", R}, {"windows.positionShortcuts", R}, {"windows.displayShortcuts", R},
        {"windows.restoreShortcut", R}, {"windows.layouts", R},
        {"shelf.shortcut", R}, {"shelf.pinned", S},
        {"palette.shortcut", R}, {"palette.selectionShortcut", R}, {"palette.customWebSearches", R},
        {"palette.defaultWebSearch", T}, {"palette.disabledBookmarkBrowsers", L}, {"palette.actionShortcuts", R},
        {"mixer.outputDeviceCycleShortcut", R}, {"mixer.allowsBoost", S},
        {"mixer.microphoneMuteShortcut", R}, {"mixer.headphoneGuard.enabled", S}, {"mixer.headphoneGuard.level", N},
        {"mixer.priority.enabled", S},
        {"scratchpad.shortcut", R},
        {"servers.terminalApp", T},
        {"displays.brightnessUpShortcut", R}, {"displays.brightnessDownShortcut", R}, {"displays.brightnessStep", N},
        {"displays.allOnShortcut", R},
        {"diskImages.offersInstall", S},
        {"presentation.shortcut", R}, {"presentation.hidesDesktop", S}, {"presentation.keepsAwake", S},
        {"presentation.hidesMenuBarIcons", S}, {"presentation.pausesClipboard", S}, {"presentation.startShortcutName", T},
        {"presentation.endShortcutName", T},
        {"radial.shortcut", R}, {"radial.wedgeCount", N},
        {"hub.shortcut", R}, {"hub.tiles", R},
        {"favourites.ids", L},
        {"camera.size", T}, {"camera.shape", T},
        {"timer.focusWorkMinutes", N}, {"timer.focusBreakMinutes", N}, {"timer.focusLongBreakMinutes", N},
        {"timer.focusLongBreakEvery", N}, {"timer.focusStartShortcutName", T}, {"timer.focusEndShortcutName", T},
        {"uninstaller.offersOnTrash", S},
        {"wallpaper.shuffleMinutes", N},
        {"inputSource.showsHUD", S},
        {"mainWindow.collapsedGroups", L},
        {"quitOnClose.mode", T}, {"quitOnClose.apps", L},
        {"input.linearScrollLines", N}, {"input.sideButtonsExcludedApps", L}, {"input.buttonShortcuts", R},
        {"input.clickFilterMilliseconds", N}, {"input.keyDebounceMilliseconds", N}, {"input.keyDebounceKeys", L},
        {"input.superKeySource", T}, {"input.superKeyModifiers", T}, {"input.superKeyTapSendsEscape", S},
        {"input.quitProtectionMode", T}, {"input.quitProtectionHoldSeconds", N}, {"input.quitProtectionGuardsClose", S},
        {"input.quitProtectionOnlyListed", S}, {"input.quitProtectionApps", L}, {"input.dockClickAction", T},
        {"input.greenButtonExcludedApps", L},
        {"notchHub.hidesInFullScreen", X}, {"notchHub.showsLevelHUD", X}, {"notchHub.controls", X},
        {"water.intervalMinutes", X}, {"water.startMinute", X}, {"water.endMinute", X}, {"water.waitsForBreak", X},
        {"switcher.shortcut", R}, {"switcher.showsPreviews", S},
        {"dockPreviews.showThumbnails", S},
    };

    static const QMap<QString, unsigned> kinds = [] {
        QMap<QString, unsigned> table;
        for (const SettingsArchiveKey& entry : keys)
            table.insert(QString::fromLatin1(entry.key), entry.kinds);
        return table;
    }();
    return kinds;
}

const QString settingsArchiveFormat = QStringLiteral("com.tessary.settings");

std::optional<QByteArray> settingsArchiveReadable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

QList<SettingsArchive::Part> SettingsArchive::allParts()
{
    return {Part::snippets, Part::servers, Part::automation};
}

QString SettingsArchive::rawValue(Part part)
{
    switch (part) {
    case Part::snippets: return QStringLiteral("snippets");
    case Part::servers: return QStringLiteral("servers");
    case Part::automation: return QStringLiteral("automation");
    }
    return {};
}

QString SettingsArchive::title(Part part)
{
    switch (part) {
    case Part::snippets: return QStringLiteral("Snippets");
    case Part::servers: return QStringLiteral("Servers and tunnels");
    case Part::automation: return QStringLiteral("Automation rules");
    }
    return {};
}

QStringList SettingsArchive::files(Part part)
{
    switch (part) {
    case Part::snippets: return {QStringLiteral("snippets.json")};
    case Part::servers: return {QStringLiteral("servers.json"), QStringLiteral("tunnels.json")};
    case Part::automation: return {QStringLiteral("automation-rules.json")};
    }
    return {};
}

QStringList SettingsArchive::allowedFiles()
{
    QStringList names;
    for (Part part : allParts())
        names += files(part);
    return names;
}

std::optional<QString> SettingsArchive::switchField(const QString& file)
{
    if (file == QLatin1String("tunnels.json"))
        return QStringLiteral("startsAtLaunch");
    if (file == QLatin1String("automation-rules.json"))
        return QStringLiteral("isEnabled");
    return std::nullopt;
}

const QStringList& SettingsArchive::exportableKeys()
{
    static const QStringList keys = settingsArchiveKinds().keys();
    return keys;
}

bool SettingsArchive::keepsKind(const QString& key, const Platform::SettingsValue& value)
{
    const auto kinds = settingsArchiveKinds().constFind(key);
    return kinds != settingsArchiveKinds().cend() && (*kinds & settingsArchiveBit(value.kind())) != 0;
}

Base::Result<QByteArray> SettingsArchive::make(const Platform::UserDefaults& defaults, const QString& directory,
                                               const QSet<Part>& parts, const QDateTime& now)
{
    Platform::SettingsValue::Dictionary settings;
    for (const QString& key : exportableKeys())
        if (std::optional<Platform::SettingsValue> value = defaults.object(key))
            settings.insert(key, *value);
    Platform::SettingsValue::Dictionary files;
    QStringList chosen;
    for (Part part : allParts()) {
        if (!parts.contains(part))
            continue;
        chosen.append(rawValue(part));
        for (const QString& name : SettingsArchive::files(part))
            if (std::optional<QByteArray> bytes = settingsArchiveReadable(directory + QLatin1Char('/') + name))
                files.insert(name, *bytes);
    }
    chosen.sort();
    return Platform::SettingsDocument::xml({
        {QStringLiteral("format"), settingsArchiveFormat},
        {QStringLiteral("version"), 1},
        {QStringLiteral("exported"), now},
        {QStringLiteral("settings"), settings},
        {QStringLiteral("files"), files},
        {QStringLiteral("parts"), Platform::SettingsValue(chosen)},
    });
}

QString SettingsArchive::notAnArchiveSentence()
{
    return QStringLiteral("That file is not a Tessary settings export.");
}

QString SettingsArchive::newerVersionSentence(qint64 version)
{
    return QStringLiteral("That export was made by a newer Tessary (format ") + QString::number(version)
           + QStringLiteral("). Update Tessary first.");
}

Base::Result<SettingsArchive::Contents> SettingsArchive::read(const QByteArray& bytes)
{
    if (bytes.size() > largestArchive)
        return Base::failure(notAnArchiveSentence());
    const std::optional<Platform::SettingsValue::Dictionary> top = Platform::SettingsDocument::read(bytes);
    if (!top)
        return Base::failure(notAnArchiveSentence());
    const std::optional<QString> format = top->value(QStringLiteral("format"), Platform::SettingsValue(false)).toString();
    if (format != settingsArchiveFormat)
        return Base::failure(notAnArchiveSentence());
    const auto version = top->constFind(QStringLiteral("version"));
    if (version == top->cend() || version->kind() != SettingsArchiveKind::integer)
        return Base::failure(notAnArchiveSentence());
    if (*version->toInteger() > 1)
        return Base::failure(newerVersionSentence(*version->toInteger()));

    Contents contents;
    contents.exported = top->value(QStringLiteral("exported"), Platform::SettingsValue(false)).toDate();
    const Platform::SettingsValue settingsValue = top->value(QStringLiteral("settings"), Platform::SettingsValue(false));
    if (const Platform::SettingsValue::Dictionary* settings = settingsValue.dictionary()) {
        for (auto entry = settings->cbegin(); entry != settings->cend(); ++entry) {
            // The settings file could not keep a text with U+0000 whole.
            if (Platform::SettingsDocument::canKeep(entry.key(), entry.value()) && keepsKind(entry.key(), entry.value()))
                contents.settings.insert(entry.key(), entry.value());
            else
                contents.ignored.append(entry.key());
        }
    }
    const Platform::SettingsValue filesValue = top->value(QStringLiteral("files"), Platform::SettingsValue(false));
    if (const Platform::SettingsValue::Dictionary* files = filesValue.dictionary()) {
        const bool allData = std::all_of(files->cbegin(), files->cend(),
                                         [](const Platform::SettingsValue& value) { return value.kind() == SettingsArchiveKind::data; });
        const QStringList allowed = allowedFiles();
        for (auto entry = files->cbegin(); allData && entry != files->cend(); ++entry) {
            const QByteArray data = *entry->toData();
            QJsonParseError error;
            const QJsonDocument json = QJsonDocument::fromJson(data, &error);
            std::optional<QByteArray> accepted;
            if (allowed.contains(entry.key()) && error.error == QJsonParseError::NoError && !json.isNull())
                accepted = switchedOff(data, entry.key());
            if (accepted)
                contents.files.insert(entry.key(), *accepted);
            else
                contents.ignored.append(entry.key());
        }
    }
    contents.ignored.sort();
    return contents;
}

std::optional<QByteArray> SettingsArchive::switchedOff(const QByteArray& bytes, const QString& file)
{
    const std::optional<QString> field = switchField(file);
    if (!field)
        return bytes;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return std::nullopt;
    QJsonArray records = document.array();
    for (qsizetype index = 0; index < records.size(); ++index) {
        if (!records.at(index).isObject())
            return std::nullopt;
        QJsonObject record = records.at(index).toObject();
        record.insert(*field, false);
        records.replace(index, record);
    }
    // Indented output keeps the members sorted by name.
    return QJsonDocument(records).toJson(QJsonDocument::Indented);
}

QString SettingsArchive::suggestedName(const QDateTime& now)
{
    return QStringLiteral("Tessary Settings ") + QLocale::c().toString(now.toLocalTime(), QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(".tessarysettings");
}

} // namespace Features::SettingsTransfer
