#include "Features/Palette/Sources/BookmarkSettingsModel.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/PaletteSettings.h"
#include "Features/Palette/Sources/BookmarkIndex.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Features::Palette {

using Core::BookmarkBrowser;

namespace {

// "A", "A and B", "A, B, and C".
QString joinedBrowserList(const QStringList& items)
{
    if (items.size() <= 2)
        return items.join(QStringLiteral(" and "));
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(", and ") + items.last();
}

QString folderUnderHome(const QString& path, const QString& home)
{
    const QString prefix = QDir::cleanPath(home) + QLatin1Char('/');
    return path.startsWith(prefix) ? QStringLiteral("~/") + path.sliced(prefix.size()) : path;
}

} // namespace

BookmarkSettingsModel::BookmarkSettingsModel(BookmarkIndex& index, Core::Defaults& defaults, InstalledCheck isInstalled,
                                             QObject* parent)
    : QObject(parent)
    , m_index(index)
    , m_defaults(defaults)
    , m_isInstalled(std::move(isInstalled))
    , m_disabled(defaults.rules().read(PaletteSettings::disabledBookmarkBrowsers))
{
    connect(&m_index, &BookmarkIndex::outcomesChanged, this, &BookmarkSettingsModel::changed);
}

QStringList BookmarkSettingsModel::desktopFileIds(BookmarkBrowser browser)
{
    switch (browser) {
    case BookmarkBrowser::chrome: return {"google-chrome", "com.google.Chrome"};
    case BookmarkBrowser::brave: return {"brave-browser", "brave_brave", "com.brave.Browser"};
    case BookmarkBrowser::edge: return {"microsoft-edge", "com.microsoft.Edge"};
    case BookmarkBrowser::vivaldi: return {"vivaldi-stable", "vivaldi_vivaldi-stable", "com.vivaldi.Vivaldi"};
    case BookmarkBrowser::chromium: return {"chromium", "chromium-browser", "chromium_chromium", "org.chromium.Chromium"};
    case BookmarkBrowser::firefox: return {"firefox", "firefox-esr", "firefox_firefox", "org.mozilla.firefox"};
    case BookmarkBrowser::arc:
    case BookmarkBrowser::safari: return {};
    }
    return {};
}

bool BookmarkSettingsModel::installedOnThisComputer(const QString& desktopFileId)
{
    return !QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopFileId + QStringLiteral(".desktop")).isEmpty();
}

QList<BookmarkBrowser> BookmarkSettingsModel::shownBrowsers() const
{
    QList<BookmarkBrowser> shown;
    for (const BookmarkBrowser browser : Core::allCases<BookmarkBrowser>()) {
        const QStringList ids = desktopFileIds(browser);
        if (std::any_of(ids.cbegin(), ids.cend(), m_isInstalled)
            || !BookmarkReader::files(browser, m_index.home()).isEmpty())
            shown.append(browser);
    }
    return shown;
}

BookmarkSettingsModel::Row BookmarkSettingsModel::row(BookmarkBrowser browser, bool isDisabled,
                                                      const std::optional<BookmarkReadOutcome>& outcome)
{
    Row row{browser, Core::titleOf(browser), {}, !isDisabled, false};
    if (isDisabled) {
        row.status = QStringLiteral("Not searched");
        return row;
    }
    if (!outcome) {
        row.status = QStringLiteral("Read when the palette opens");
        return row;
    }
    switch (outcome->kind) {
    case BookmarkReadOutcome::Kind::read:
        row.status = outcome->count == 1 ? QStringLiteral("1 bookmark") : QStringLiteral("%1 bookmarks").arg(outcome->count);
        break;
    case BookmarkReadOutcome::Kind::notFound: row.status = QStringLiteral("No bookmarks saved"); break;
    case BookmarkReadOutcome::Kind::refused:
        row.status = QStringLiteral("Cannot be read");
        row.isRefused = true;
        row.isOn = false;
        break;
    case BookmarkReadOutcome::Kind::failed: row.status = QStringLiteral("Could not be read: ") + outcome->message; break;
    }
    return row;
}

QList<BookmarkSettingsModel::Row> BookmarkSettingsModel::rows() const
{
    QList<Row> rows;
    for (const BookmarkBrowser browser : shownBrowsers()) {
        const auto outcome = m_index.outcomes().constFind(browser);
        rows.append(row(browser, m_disabled.contains(browser),
                        outcome == m_index.outcomes().cend() ? std::nullopt : std::optional(*outcome)));
    }
    return rows;
}

QString BookmarkSettingsModel::shownFolder(BookmarkBrowser browser) const
{
    const QStringList folders = BookmarkReader::dataFolders(browser, m_index.home());
    for (const QString& folder : folders) {
        if (QFileInfo::exists(folder))
            return folderUnderHome(folder, m_index.home());
    }
    return folders.isEmpty() ? QString() : folderUnderHome(folders.first(), m_index.home());
}

QString BookmarkSettingsModel::refusalNote() const
{
    QList<std::pair<QString, QString>> refused;
    for (const Row& row : rows()) {
        if (row.isRefused)
            refused.append({row.name, shownFolder(row.browser)});
    }
    return refusalNote(refused);
}

QString BookmarkSettingsModel::refusalNote(const QList<std::pair<QString, QString>>& browsersAndFolders)
{
    if (browsersAndFolders.isEmpty())
        return {};
    QStringList named;
    for (const auto& [browser, folder] : browsersAndFolders)
        named.append(QStringLiteral("%1 in %2").arg(browser, folder));
    return QStringLiteral("Tessary may not read the bookmarks of %1. Give your user read access to %2, then reopen this pane.")
        .arg(joinedBrowserList(named), browsersAndFolders.size() == 1 ? QStringLiteral("that folder") : QStringLiteral("those folders"));
}

void BookmarkSettingsModel::setSearched(BookmarkBrowser browser, bool searched)
{
    if (searched)
        m_disabled.remove(browser);
    else
        m_disabled.insert(browser);
    m_defaults.rules().write(PaletteSettings::disabledBookmarkBrowsers, m_disabled);
    emit changed();
    refresh();
}

void BookmarkSettingsModel::refresh()
{
    QSet<BookmarkBrowser> searched;
    for (const BookmarkBrowser browser : Core::allCases<BookmarkBrowser>()) {
        if (!m_disabled.contains(browser))
            searched.insert(browser);
    }
    m_index.refresh(searched, {});
}

} // namespace Features::Palette
