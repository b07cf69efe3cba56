#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>

namespace Base {
class RunStop;
}

namespace Platform {

// Which package installed a program: Flatpak and Snap programs by their
// path, everything else through one `dpkg-query -S` for all the paths asked
// at once. Answers, none included, are kept by path for the life of the
// object (emptied past 400). Blocks its thread on dpkg-query: call it off
// the GUI thread. Safe to call from several threads.
class PackageOwners {
public:
    explicit PackageOwners(QString dpkgQuery);

    // Each path asked, to its owner or to nothing. Once `stop` came,
    // dpkg-query is not asked or not waited for, and what it would have
    // answered is asked again next time.
    QHash<QString, std::optional<QString>> owners(const QStringList& paths, Base::RunStop* stop = nullptr);

    // "org.example.App (Flatpak)", "name (Snap)", or nothing.
    static std::optional<QString> sandboxOwner(const QString& path);
    // dpkg-query -S output: each path to its package list ("bash",
    // "libc6:amd64, libc6:i386"); diversion lines are left out.
    static QHash<QString, QString> parseSearch(const QString& output);
    // The spellings dpkg may know a path by on a merged /usr: "/usr/bin/x"
    // is also "/bin/x", and the other way round.
    static QStringList spellings(const QString& path);

    static constexpr int cacheLimit = 400;

private:
    QString m_dpkgQuery;
    QMutex m_lock;
    QHash<QString, std::optional<QString>> m_cache;
};

} // namespace Platform
