#pragma once

#include "Core/Settings/Records/BookmarkBrowser.h"
#include "Features/Palette/Sources/BookmarkReadOutcome.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace Core {
class Defaults;
}

namespace Features::Palette {

class BookmarkIndex;

// What the bookmark settings show: one switch per browser found on this
// computer, the outcome of its last read, and which folder cannot be read.
// `disabled` is loaded once and written at each change. GUI thread.
class BookmarkSettingsModel : public QObject {
    Q_OBJECT
public:
    struct Row {
        Core::BookmarkBrowser browser;
        QString name;
        QString status;
        bool isOn = false;
        bool isRefused = false; // shown in orange, its switch off and fixed

        bool operator==(const Row&) const = default;
    };
    // Whether an application is installed under a desktop-file id.
    using InstalledCheck = std::function<bool(const QString& desktopFileId)>;

    BookmarkSettingsModel(BookmarkIndex& index, Core::Defaults& defaults, InstalledCheck isInstalled = installedOnThisComputer,
                          QObject* parent = nullptr);

    // Browsers installed, or whose bookmark files are still there, in the fixed order.
    QList<Core::BookmarkBrowser> shownBrowsers() const;
    QList<Row> rows() const;
    // Empty while every shown browser can be read.
    QString refusalNote() const;
    const QSet<Core::BookmarkBrowser>& disabled() const { return m_disabled; }

    // The person's switch: stores the change, then reads again.
    void setSearched(Core::BookmarkBrowser browser, bool searched);
    // Reads every browser not switched off; the rows follow the outcomes.
    void refresh();

    static Row row(Core::BookmarkBrowser browser, bool isDisabled, const std::optional<BookmarkReadOutcome>& outcome);
    // One sentence naming each browser with the folder that refused it.
    static QString refusalNote(const QList<std::pair<QString, QString>>& browsersAndFolders);
    // The desktop-file ids a browser installs under, its snap and flatpak included.
    static QStringList desktopFileIds(Core::BookmarkBrowser browser);
    static bool installedOnThisComputer(const QString& desktopFileId);

signals:
    void changed();

private:
    QString shownFolder(Core::BookmarkBrowser browser) const;

    BookmarkIndex& m_index;
    Core::Defaults& m_defaults;
    InstalledCheck m_isInstalled;
    QSet<Core::BookmarkBrowser> m_disabled;
};

} // namespace Features::Palette
