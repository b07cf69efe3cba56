#include "Features/Storage/Stage/CleanupHistory.h"

#include "Base/Text/JsonNumber.h"
#include "Base/Text/ReferenceDate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <limits>

namespace Features::Storage {

namespace {

constexpr qint64 lowestBytes = std::numeric_limits<qint64>::min();
constexpr qint64 highestBytes = std::numeric_limits<qint64>::max();

QString fileUrlText(const QString& path)
{
    return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

std::optional<QString> pathOfFileUrl(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || url.toLocalFile().isEmpty())
        return std::nullopt;
    return url.toLocalFile();
}

std::optional<CleanupRecord> recordFromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue date = object.value(QStringLiteral("date"));
    const auto when = date.isDouble() ? Base::ReferenceDate::fromSeconds(date.toDouble()) : std::nullopt;
    const auto bytes = Base::JsonNumber::whole(object.value(QStringLiteral("bytes")), lowestBytes, highestBytes);
    const auto count = Base::JsonNumber::whole(object.value(QStringLiteral("count")), 0, std::numeric_limits<int>::max());
    if (!value.isObject() || !when || !bytes || !count)
        return std::nullopt;
    return CleanupRecord{*when, *bytes, int(*count)};
}

std::optional<TrashedItem> trashedFromJson(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const auto original = pathOfFileUrl(object.value(QStringLiteral("original")));
    const auto trashed = pathOfFileUrl(object.value(QStringLiteral("trashed")));
    if (!value.isObject() || !original || !trashed)
        return std::nullopt;
    TrashedItem item{*original, *trashed, std::nullopt};
    const QJsonValue bytes = object.value(QStringLiteral("bytes"));
    if (!bytes.isUndefined() && !bytes.isNull()) {
        item.bytes = Base::JsonNumber::whole(bytes, lowestBytes, highestBytes);
        if (!item.bytes)
            return std::nullopt;
    }
    return item;
}

} // namespace

void CleanupHistory::record(const QList<TrashedItem>& items, std::optional<qint64> bytes, const QDateTime& date)
{
    if (items.isEmpty())
        return;
    qint64 total = 0;
    for (const TrashedItem& item : items)
        total += item.bytes.value_or(0);
    records.append({date, bytes.value_or(total), int(items.size())});
    if (records.size() > recordLimit)
        records = records.mid(records.size() - recordLimit);
    lastCleanup = items;
}

QList<TrashedItem> CleanupHistory::restorable(const Exists& exists) const
{
    QList<TrashedItem> items;
    for (const TrashedItem& item : lastCleanup) {
        if (exists(item.trashed) && !exists(item.original))
            items.append(item);
    }
    return items;
}

QByteArray CleanupHistory::encode() const
{
    QJsonArray recordArray;
    for (const CleanupRecord& record : records) {
        recordArray.append(QJsonObject{{QStringLiteral("date"), Base::ReferenceDate::secondsSince(record.date)},
            {QStringLiteral("bytes"), QJsonValue(record.bytes)}, {QStringLiteral("count"), record.count}});
    }
    QJsonArray itemArray;
    for (const TrashedItem& item : lastCleanup) {
        QJsonObject object{{QStringLiteral("original"), fileUrlText(item.original)},
            {QStringLiteral("trashed"), fileUrlText(item.trashed)}};
        if (item.bytes)
            object.insert(QStringLiteral("bytes"), QJsonValue(*item.bytes));
        itemArray.append(object);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("records"), recordArray}, {QStringLiteral("lastCleanup"), itemArray}})
        .toJson(QJsonDocument::Compact);
}

Base::Result<CleanupHistory> CleanupHistory::decode(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject object = document.object();
    const QJsonValue records = object.value(QStringLiteral("records"));
    const QJsonValue lastCleanup = object.value(QStringLiteral("lastCleanup"));
    if (error.error != QJsonParseError::NoError || !document.isObject() || !records.isArray() || !lastCleanup.isArray())
        return Base::failure(QStringLiteral("The cleanup history is not an object with its two lists."));
    CleanupHistory history;
    for (const QJsonValue& value : records.toArray()) {
        const auto record = recordFromJson(value);
        if (!record)
            return Base::failure(QStringLiteral("A cleanup record lacks a member or has one of the wrong type."));
        history.records.append(*record);
    }
    for (const QJsonValue& value : lastCleanup.toArray()) {
        const auto item = trashedFromJson(value);
        if (!item)
            return Base::failure(QStringLiteral("A trashed item lacks a member or has one of the wrong type."));
        history.lastCleanup.append(*item);
    }
    return history;
}

} // namespace Features::Storage
