#pragma once

#include "Base/Result.h"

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

// One element as a record: a record read from any JSON value is handed the
// element, one read from an object only an element that is one.
template <typename Record> std::optional<Record> recordFrom(const QJsonValue& element)
{
    if constexpr (requires { Record::fromJson(element); }) {
        auto record = Record::fromJson(element);
        return record ? std::optional<Record>(std::move(*record)) : std::nullopt;
    } else {
        return element.isObject() ? Record::fromJson(element.toObject()) : std::nullopt;
    }
}

template <typename Record> QByteArray encodeList(const QList<Record>& records)
{
    QJsonArray array;
    for (const Record& record : records)
        array.append(record.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// The sentence of a failure says what kept the list from being read.
template <typename Record> Base::Result<QList<Record>> decodeList(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Base::failure(QStringLiteral("The text is not JSON: %1 at byte %2.").arg(error.errorString()).arg(error.offset));
    if (!document.isArray())
        return Base::failure(QStringLiteral("The text does not hold a list."));
    const QJsonArray array = document.array();
    QList<Record> records;
    records.reserve(array.size());
    for (qsizetype index = 0; index < array.size(); ++index) {
        std::optional<Record> record = recordFrom<Record>(array.at(index));
        if (!record)
            return Base::failure(QStringLiteral("Entry %1 cannot be read.").arg(index + 1));
        records.append(std::move(*record));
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
