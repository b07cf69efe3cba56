#include "Features/Uninstaller/PackageListings.h"

#include <QRegularExpression>

#include <limits>

namespace Features::Uninstaller {

namespace {

// Installed-Size in KiB to bytes; nothing for text or a figure that would overflow.
std::optional<qint64> kibibytesToBytes(QStringView text)
{
    bool ok = false;
    const qint64 kibibytes = text.toLongLong(&ok);
    if (!ok || kibibytes < 0 || kibibytes > std::numeric_limits<qint64>::max() / 1024)
        return std::nullopt;
    return kibibytes * 1024;
}

// "libc6:amd64" and "libc6" are one package.
QString withoutArchitecture(QStringView package)
{
    const qsizetype colon = package.indexOf(u':');
    return (colon < 0 ? package : package.left(colon)).toString();
}

} // namespace

QStringList PackageListings::dpkgQueryArguments(const QStringList& packages)
{
    return QStringList{QStringLiteral("-W"), QStringLiteral("-f"),
               QStringLiteral("${Package}\\t${Priority}\\t${Installed-Size}\\t${Version}\\n"), QStringLiteral("--")}
        + packages;
}

QHash<QString, PackageListings::Package> PackageListings::parseDpkg(const QString& output)
{
    QHash<QString, Package> packages;
    for (const QStringView line : QStringView(output).split(u'\n', Qt::SkipEmptyParts)) {
        const QList<QStringView> fields = line.split(u'\t');
        if (fields.size() != 4 || fields.at(0).trimmed().isEmpty())
            continue;
        const QString name = withoutArchitecture(fields.at(0).trimmed());
        if (!packages.contains(name)) {
            packages.insert(name, {fields.at(1).trimmed().toString(), kibibytesToBytes(fields.at(2).trimmed()),
                                      fields.at(3).trimmed().toString()});
        }
    }
    return packages;
}

QHash<QString, QString> PackageListings::parseFlatpak(const QString& output)
{
    QHash<QString, QString> versions;
    for (const QStringView line : QStringView(output).split(u'\n', Qt::SkipEmptyParts)) {
        const QList<QStringView> fields = line.split(u'\t');
        const QString id = fields.at(0).trimmed().toString();
        if (id.isEmpty() || id.contains(u' ') || versions.contains(id))
            continue;
        versions.insert(id, fields.size() > 1 ? fields.at(1).trimmed().toString() : QString());
    }
    return versions;
}

QHash<QString, QString> PackageListings::parseSnap(const QString& output)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QHash<QString, QString> versions;
    const QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QStringList columns = lines.at(index).split(spaces, Qt::SkipEmptyParts);
        if (columns.size() < 2 || (index == 0 && columns.first() == QStringLiteral("Name")))
            continue;
        if (!versions.contains(columns.first()))
            versions.insert(columns.first(), columns.at(1));
    }
    return versions;
}

bool PackageListings::isEssential(const Package& package)
{
    return package.priority == QStringLiteral("required") || package.priority == QStringLiteral("important");
}

} // namespace Features::Uninstaller
