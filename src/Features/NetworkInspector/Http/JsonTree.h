#pragma once

#include "Base/Text/JsonValue.h"

#include <QList>
#include <QSet>
#include <QString>

namespace Features::NetworkInspector {

// A parsed JSON body as a flat list of rows: the visible rows of a tree under
// a set of closed paths, or the nodes that match a search. Paths read as in
// code: user.tags[0], ["a key"]. Pure.
class JsonTree {
public:
    struct Row {
        QString path;
        int depth = 0; // 0 for the root's members and for every search result
        QString label; // the key or "[i]"; a search result's whole path
        QString summary;
        bool isContainer = false;
        bool isOpen = false;
        Base::JsonValue value;

        bool operator==(const Row&) const = default;
        // The row's identity: its path, or "$" for the empty path.
        QString identity() const { return path.isEmpty() ? QStringLiteral("$") : path; }
    };
    struct Child {
        QString label;
        const Base::JsonValue* value = nullptr;
        QString path;
    };

    static QList<Row> rows(const Base::JsonValue& root, const QSet<QString>& collapsed);
    static QList<Row> search(const Base::JsonValue& root, const QString& query);
    static QList<Child> children(const Base::JsonValue& value, const QString& path);
    static QString join(const QString& parent, const QString& key);
    // "{2 keys}", "[1 item]", a string in quotes, a number as written.
    static QString summary(const Base::JsonValue& value);
    // Every container's path, to close them all.
    static QSet<QString> containerPaths(const Base::JsonValue& root);
    // A string's own text, else the value printed pretty.
    static QString valueText(const Base::JsonValue& value);
};

} // namespace Features::NetworkInspector
