#include "Features/RecentFiles/PartialDownloadName.h"

#include <QRegularExpression>

namespace Features::RecentFiles {

namespace {

const QString unconfirmedPrefix = QStringLiteral("Unconfirmed ");

bool isWholeSignedNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    bool fits = false;
    text.toLongLong(&fits);
    return fits && digits.match(text).hasMatch();
}

std::optional<QString> chromiumFinalName(const QString& base)
{
    if (!base.startsWith(unconfirmedPrefix))
        return base;
    const QString rest = base.mid(unconfirmedPrefix.size());
    if (!rest.isEmpty() && isWholeSignedNumber(rest))
        return std::nullopt;
    return base;
}

} // namespace

std::optional<PartialDownloadName> PartialDownloadName::classify(const QString& name, bool isDirectory)
{
    // A leading dot starts a hidden name, not an extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0 || dot == name.size() - 1)
        return std::nullopt;
    const QString base = name.left(dot);
    const QString extension = name.mid(dot + 1).toLower();
    if (extension == QStringLiteral("download") && isDirectory)
        return PartialDownloadName{Browser::safari, base};
    if (extension == QStringLiteral("crdownload") && !isDirectory)
        return PartialDownloadName{Browser::chromium, chromiumFinalName(base)};
    if (extension == QStringLiteral("part") && !isDirectory)
        return PartialDownloadName{Browser::firefox, base};
    return std::nullopt;
}

QString PartialDownloadName::rawValue(Browser browser)
{
    switch (browser) {
    case Browser::safari: return QStringLiteral("safari");
    case Browser::chromium: return QStringLiteral("chromium");
    case Browser::firefox: return QStringLiteral("firefox");
    }
    return {};
}

} // namespace Features::RecentFiles
