#pragma once

#include <QByteArray>
#include <QDBusObjectPath>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariantMap>

// Fuzz text as the typed values a bus service hands over, so that every
// input is what a reply could carry. A "[name]" line opens a group (lines
// before any go to the group ""); a "Name=T:value" line is a property, T
// being its D-Bus type: b boolean, y q u t unsigned, n i x signed, d double,
// s string, o object path, ay bytes as given, as and ao comma-separated,
// au comma-separated unsigned numbers.
inline QVariant busValue(const QByteArray& type, const QByteArray& value)
{
    if (type == "b")
        return value == "true";
    if (type == "y" || type == "q" || type == "u")
        return value.toUInt();
    if (type == "t")
        return value.toULongLong();
    if (type == "n" || type == "i")
        return value.toInt();
    if (type == "x")
        return value.toLongLong();
    if (type == "d")
        return value.toDouble();
    if (type == "s")
        return QString::fromUtf8(value);
    if (type == "o")
        return QVariant::fromValue(QDBusObjectPath(QString::fromUtf8(value)));
    if (type == "ay")
        return value;
    QList<QByteArray> parts = value.split(',');
    if (type == "as")
        return QString::fromUtf8(value).split(u',');
    if (type == "ao") {
        QList<QDBusObjectPath> paths;
        for (const QByteArray& part : parts)
            paths.append(QDBusObjectPath(QString::fromUtf8(part)));
        return QVariant::fromValue(paths);
    }
    if (type == "au") {
        QList<uint> numbers;
        for (const QByteArray& part : parts)
            numbers.append(part.toUInt());
        return QVariant::fromValue(numbers);
    }
    return {};
}

inline QMap<QString, QVariantMap> busGroups(const QByteArray& text)
{
    QMap<QString, QVariantMap> groups;
    QString group;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith('[') && line.endsWith(']')) {
            group = QString::fromUtf8(line.mid(1, line.size() - 2));
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        const qsizetype colon = line.indexOf(':', equals + 1);
        if (equals < 1 || colon < 0)
            continue;
        const QVariant value = busValue(line.mid(equals + 1, colon - equals - 1), line.mid(colon + 1));
        if (value.isValid())
            groups[group].insert(QString::fromUtf8(line.left(equals)), value);
    }
    return groups;
}

// Every property whatever its group, as one map.
inline QVariantMap busProperties(const QByteArray& text)
{
    QVariantMap properties;
    for (const QVariantMap& group : busGroups(text))
        properties.insert(group);
    return properties;
}
