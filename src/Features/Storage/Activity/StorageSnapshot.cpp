#include "Features/Storage/Activity/StorageSnapshot.h"

#include "Base/Text/JsonNumber.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace Features::Storage {

namespace {

QString snapshotDateText(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z';
}

std::optional<QDateTime> snapshotDateFromText(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    QDateTime date = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!date.isValid())
        return std::nullopt;
    date.setTimeZone(QTimeZone::utc());
    return date;
}

qint64 changeSortKey(const StorageChange& change)
{
    if (!change.before || !change.after)
        return std::numeric_limits<qint64>::max();
    // Both sides are sizes the store range-checked; the difference of two
    // such values can still overflow, so it saturates.
    qint64 difference = 0;
    if (__builtin_sub_overflow(*change.after, *change.before, &difference))
        return std::numeric_limits<qint64>::max();
    return difference == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max()
                                                              : (difference < 0 ? -difference : difference);
}

QString lastPathComponent(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

} // namespace

QJsonObject StorageSnapshot::toJson() const
{
    QJsonObject sizesObject;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
        sizesObject.insert(it.key(), QJsonValue(it.value()));
    return QJsonObject{{QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("takenAt"), snapshotDateText(takenAt)}, {QStringLiteral("sizes"), sizesObject}};
}

Base::Result<StorageSnapshot> StorageSnapshot::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return Base::failure(QStringLiteral("A snapshot is not an object."));
    const QJsonObject object = value.toObject();
    const QUuid id = QUuid::fromString(object.value(QStringLiteral("id")).toString());
    if (id.isNull())
        return Base::failure(QStringLiteral("A snapshot has no valid id."));
    const auto takenAt = snapshotDateFromText(object.value(QStringLiteral("takenAt")).toString());
    if (!takenAt)
        return Base::failure(QStringLiteral("A snapshot has no valid date."));
    const QJsonValue sizesValue = object.value(QStringLiteral("sizes"));
    if (!sizesValue.isObject())
        return Base::failure(QStringLiteral("A snapshot has no sizes."));
    StorageSnapshot snapshot{id, *takenAt, {}};
    const QJsonObject sizesObject = sizesValue.toObject();
    for (auto it = sizesObject.begin(); it != sizesObject.end(); ++it) {
        const auto bytes = Base::JsonNumber::whole(it.value(), std::numeric_limits<qint64>::min(),
                                                   std::numeric_limits<qint64>::max());
        if (!bytes)
            return Base::failure(QStringLiteral("A snapshot size is not a whole number."));
        snapshot.sizes.insert(it.key(), *bytes);
    }
    return snapshot;
}

QList<StorageChange> StorageSnapshot::changes(const StorageSnapshot& older, const StorageSnapshot& newer,
                                              const QHash<QString, QString>& names)
{
    QList<StorageChange> result;
    auto addPath = [&](const QString& path) {
        const auto before = older.sizes.contains(path) ? std::optional<qint64>(older.sizes.value(path)) : std::nullopt;
        const auto after = newer.sizes.contains(path) ? std::optional<qint64>(newer.sizes.value(path)) : std::nullopt;
        if (before && after && *before == *after)
            return;
        result.append(StorageChange{path, names.value(path, lastPathComponent(path)), before, after});
    };
    for (auto it = older.sizes.cbegin(); it != older.sizes.cend(); ++it)
        addPath(it.key());
    for (auto it = newer.sizes.cbegin(); it != newer.sizes.cend(); ++it) {
        if (!older.sizes.contains(it.key()))
            addPath(it.key());
    }
    std::stable_sort(result.begin(), result.end(), [](const StorageChange& left, const StorageChange& right) {
        return changeSortKey(left) > changeSortKey(right);
    });
    return result;
}

} // namespace Features::Storage
