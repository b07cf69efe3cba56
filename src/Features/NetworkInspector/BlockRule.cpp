#include "Features/NetworkInspector/BlockRule.h"

#include <QStringList>

namespace Features::NetworkInspector {

QString BlockRule::normalise(const QString& pattern)
{
    QString text = pattern.trimmed().toLower();
    for (const QLatin1StringView scheme : {QLatin1StringView("https://"), QLatin1StringView("http://")}) {
        if (text.startsWith(scheme))
            text.remove(0, scheme.size());
    }
    return text;
}

QString BlockRule::host() const
{
    const QStringList pieces = normalise(pattern).split(u'/', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.first();
}

std::optional<QString> BlockRule::path() const
{
    const QString text = normalise(pattern);
    const qsizetype slash = text.indexOf(u'/');
    return slash < 0 ? std::nullopt : std::optional(text.mid(slash));
}

QString BlockRule::ruleHost() const
{
    const QString whole = host();
    return whole.startsWith(QLatin1StringView("*.")) ? whole.mid(2) : whole;
}

bool BlockRule::isValid() const
{
    const QString rule = ruleHost();
    return !rule.isEmpty() && !rule.contains(u' ') && !rule.contains(u'*');
}

QString BlockRule::summary() const
{
    const QString text = normalise(pattern);
    return hasApp() ? text + QLatin1StringView(" for ") + *app : text;
}

bool BlockRule::matches(const QString& requestHost, const std::optional<QString>& requestPath,
                        const std::optional<QString>& processName) const
{
    if (!isEnabled || !isValid())
        return false;
    if (hasApp() && (!processName || !processName->contains(*app, Qt::CaseInsensitive)))
        return false;
    const QString wanted = ruleHost();
    const QString asked = requestHost.toLower();
    if (asked != wanted && !asked.endsWith(QLatin1Char('.') + wanted))
        return false;
    const std::optional<QString> prefix = path();
    return !prefix || (requestPath && requestPath->toLower().startsWith(*prefix));
}

} // namespace Features::NetworkInspector
