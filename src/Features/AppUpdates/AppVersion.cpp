#include "Features/AppUpdates/AppVersion.h"

#include <algorithm>

namespace Features::AppUpdates {

namespace {

void appVersionTake(QList<qint64>& result, QString& run)
{
    bool fits = false;
    const qint64 value = run.toLongLong(&fits);
    result.append(fits ? value : 0);
    run.clear();
}

} // namespace

QList<qint64> AppVersion::components(const QString& version)
{
    QList<qint64> result;
    QString run;
    bool seenDigit = false;
    for (const QChar character : version) {
        if (character >= u'0' && character <= u'9') {
            run.append(character);
            seenDigit = true;
        } else if (!seenDigit) {
            continue;
        } else if (character == u'.') {
            if (run.isEmpty())
                break; // two dots in a row end the version
            appVersionTake(result, run);
        } else {
            break;
        }
    }
    if (!run.isEmpty())
        appVersionTake(result, run);
    return result;
}

bool AppVersion::isNewer(const QString& version, const QString& than)
{
    const QList<qint64> a = components(version);
    const QList<qint64> b = components(than);
    if (a.isEmpty() || b.isEmpty())
        return false;
    for (qsizetype at = 0; at < std::max(a.size(), b.size()); ++at) {
        const qint64 left = a.value(at, 0);
        const qint64 right = b.value(at, 0);
        if (left != right)
            return left > right;
    }
    return false;
}

} // namespace Features::AppUpdates
