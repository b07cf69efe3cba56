#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

namespace Core {

// The JSON form of stored records: compact arrays of objects, read all or
// nothing, so one bad element makes the whole stored list unreadable.
namespace JsonRecords {

template <typename Record> QByteArray encodeList(const QList<Record>& records)
{
    QJsonArray array;
    for (const Record& record : records)
        array.append(record.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

template <typename Record> std::optional<QList<Record>> decodeList(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return std::nullopt;
    QList<Record> records;
    for (const QJsonValue element : document.array()) {
        if (!element.isObject())
            return std::nullopt;
        std::optional<Record> record = Record::fromJson(element.toObject());
        if (!record)
            return std::nullopt;
        records.append(*record);
    }
    return records;
}

template <typename Record> QByteArray encode(const Record& record)
{
    return QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact);
}

template <typename Record> std::optional<Record> decode(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    return Record::fromJson(document.object());
}

// A member that is a whole number within [minimum, maximum], or nothing.
std::optional<qint64> wholeNumber(const QJsonValue& value, qint64 minimum, qint64 maximum);

} // namespace JsonRecords

} // namespace Core
