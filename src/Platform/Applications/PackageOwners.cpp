#include "Platform/Applications/PackageOwners.h"

#include "Base/Process/Subprocess.h"

#include <QDir>
#include <QMutexLocker>

namespace Platform {

namespace {

constexpr double dpkgQueryTimeout = 5; // seconds
constexpr qsizetype dpkgQueryOutputCap = 1024 * 1024;

const char* const mergedRoots[] = {"bin/", "sbin/", "lib/", "lib64/"};

} // namespace

PackageOwners::PackageOwners(QString dpkgQuery)
    : m_dpkgQuery(std::move(dpkgQuery))
{
}

std::optional<QString> PackageOwners::sandboxOwner(const QString& path)
{
    const QString home = QDir::homePath();
    for (const QString& root : {QStringLiteral("/var/lib/flatpak/"), home + QStringLiteral("/.local/share/flatpak/")}) {
        for (const QString& place : {QStringLiteral("exports/bin/"), QStringLiteral("app/")}) {
            const QString prefix = root + place;
            if (path.startsWith(prefix)) {
                const QString id = path.mid(prefix.size()).section(u'/', 0, 0);
                if (!id.isEmpty())
                    return id + QStringLiteral(" (Flatpak)");
            }
        }
    }
    for (const QString& prefix : {QStringLiteral("/snap/bin/"), QStringLiteral("/snap/")}) {
        if (path.startsWith(prefix)) {
            const QString name = path.mid(prefix.size()).section(u'/', 0, 0).section(u'.', 0, 0);
            if (!name.isEmpty() && name != QStringLiteral("bin"))
                return name + QStringLiteral(" (Snap)");
        }
    }
    return std::nullopt;
}

QHash<QString, QString> PackageOwners::parseSearch(const QString& output)
{
    QHash<QString, QString> owners;
    for (const QStringView line : QStringView(output).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u"diversion by ") || line.startsWith(u"local diversion "))
            continue;
        // The path starts at the first ": /"; package names hold no such run.
        const qsizetype separator = line.indexOf(u": /");
        if (separator <= 0)
            continue;
        const QString packages = line.left(separator).trimmed().toString();
        const QString path = line.mid(separator + 2).trimmed().toString();
        if (!packages.isEmpty() && !owners.contains(path))
            owners.insert(path, packages);
    }
    return owners;
}

QStringList PackageOwners::spellings(const QString& path)
{
    QStringList all{path};
    for (const char* root : mergedRoots) {
        const QString bare = QLatin1Char('/') + QLatin1StringView(root);
        const QString underUsr = QStringLiteral("/usr") + bare;
        if (path.startsWith(underUsr))
            all.append(bare + path.mid(underUsr.size()));
        else if (path.startsWith(bare))
            all.append(underUsr + path.mid(bare.size()));
    }
    return all;
}

QHash<QString, std::optional<QString>> PackageOwners::owners(const QStringList& paths, Base::RunStop* stop)
{
    QHash<QString, std::optional<QString>> answers;
    QStringList unknown;
    {
        QMutexLocker locker(&m_lock);
        for (const QString& path : paths) {
            const auto cached = m_cache.constFind(path);
            if (cached != m_cache.cend())
                answers.insert(path, *cached);
            else if (!unknown.contains(path))
                unknown.append(path);
        }
    }
    QStringList asked;
    for (const QString& path : std::as_const(unknown)) {
        if (const auto sandbox = sandboxOwner(path))
            answers.insert(path, sandbox);
        else if (path.startsWith(u'/'))
            asked += spellings(path);
    }
    QHash<QString, QString> found;
    bool answered = true;
    if (!asked.isEmpty() && !m_dpkgQuery.isEmpty()) {
        // Paths after "--" are never read as options; a path not owned only
        // makes the exit status 1, so the output is read whatever it is.
        const auto output = Base::Subprocess::run(
            m_dpkgQuery, QStringList{QStringLiteral("-S"), QStringLiteral("--")} + asked, dpkgQueryTimeout,
            Base::Subprocess::RunOptions{.environment = Base::Subprocess::Environment{{QStringLiteral("LC_ALL"), QStringLiteral("C")}},
                                         .outputCap = dpkgQueryOutputCap,
                                         .inCallersGroup = false,
                                         .stop = stop});
        if (output)
            found = parseSearch(output->standardOut);
        answered = output.has_value();
    }
    QMutexLocker locker(&m_lock);
    for (const QString& path : std::as_const(unknown)) {
        if (!answers.contains(path)) {
            std::optional<QString> owner;
            for (const QString& spelling : spellings(path)) {
                if (found.contains(spelling)) {
                    owner = found.value(spelling);
                    break;
                }
            }
            answers.insert(path, owner);
        }
        // A dpkg-query that could not run or finish is asked again next time.
        if (!answered && !answers.value(path))
            continue;
        if (m_cache.size() > cacheLimit)
            m_cache.clear();
        m_cache.insert(path, answers.value(path));
    }
    return answers;
}

} // namespace Platform
