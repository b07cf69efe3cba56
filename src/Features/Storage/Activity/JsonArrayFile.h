#pragma once

#include "Base/Result.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>

namespace Features::Storage {

// The storage stores' file form: one compact JSON array of records, each
// read whole or the file counts as unreadable.
template <typename Record> Base::Result<QList<Record>> decodeJsonArray(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Base::failure(error.errorString());
    if (!document.isArray())
        return Base::failure(QStringLiteral("The file does not hold a list."));
    QList<Record> records;
    for (const QJsonValue& element : document.array()) {
        auto record = Record::fromJson(element);
        if (!record)
            return Base::failure(record.error());
        records.append(std::move(record).value());
    }
    return records;
}

template <typename Record> QByteArray encodeJsonArray(const QList<Record>& records)
{
    QJsonArray array;
    for (const Record& record : records)
        array.append(record.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace Features::Storage
