#pragma once

#include <QStringList>

// Every prefix of every query, as typed one key at a time.
inline QStringList everyKeystroke(const QStringList& queries)
{
    QStringList typed;
    for (const QString& query : queries) {
        for (qsizetype length = 1; length <= query.size(); ++length)
            typed.append(query.left(length));
    }
    return typed;
}
