#include "Features/DiskImages/InstallPlan.h"

#include <QDir>
#include <QFileInfo>

namespace Features::DiskImages {

namespace {

// The next run of digits or of other characters from `at`.
QStringView versionRun(const QString& text, qsizetype& at)
{
    const qsizetype start = at;
    const bool digits = text.at(at).isDigit();
    while (at < text.size() && text.at(at).isDigit() == digits)
        ++at;
    return QStringView(text).mid(start, at - start);
}

int compareVersionRuns(QStringView a, QStringView b)
{
    if (!a.isEmpty() && !b.isEmpty() && a.front().isDigit() && b.front().isDigit()) {
        while (a.size() > 1 && a.front() == u'0')
            a = a.mid(1);
        while (b.size() > 1 && b.front() == u'0')
            b = b.mid(1);
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
    }
    return a.compare(b);
}

} // namespace

bool InstallPlan::isLower(const QString& incoming, const QString& installed)
{
    qsizetype left = 0;
    qsizetype right = 0;
    while (left < incoming.size() && right < installed.size()) {
        const int order = compareVersionRuns(versionRun(incoming, left), versionRun(installed, right));
        if (order != 0)
            return order < 0;
    }
    return left >= incoming.size() && right < installed.size();
}

QString InstallPlan::applicationsPath(const QString& home)
{
    return QDir::cleanPath(home + QStringLiteral("/Applications"));
}

QString InstallPlan::applicationsFolder(const QString& home)
{
    const QString folder = applicationsPath(home);
    QDir().mkpath(folder);
    return folder;
}

std::variant<InstallPlan, InstallError> InstallPlan::make(
    const QString& app, const QString& folder, const QSet<QString>& runningPaths, const ReadInfo& readInfo)
{
    const QFileInfo source(app);
    const QString destination = QDir::cleanPath(folder + QLatin1Char('/') + source.fileName());
    if (!QFileInfo(destination).exists() && !QFileInfo(destination).isSymLink())
        return InstallPlan{destination};
    const BundleInfo incoming = readInfo(app);
    const BundleInfo installed = readInfo(destination);
    if (!incoming.identifier || !installed.identifier || *incoming.identifier != *installed.identifier)
        return InstallError::differentApp(installed.identifier.value_or(QStringLiteral("unknown")));
    if (runningPaths.contains(destination))
        return InstallError::running(QFileInfo(destination).completeBaseName());
    // No developer is known for an AppImage, so no developer test is made.
    const bool isDowngrade = incoming.version && installed.version && isLower(*incoming.version, *installed.version);
    return InstallPlan{destination, true, installed.version, incoming.version, isDowngrade};
}

} // namespace Features::DiskImages
