#include "Features/NetworkInspector/Http/JsonTree.h"

#include "Base/Text/JsonFormatter.h"

namespace Features::NetworkInspector {

namespace {

using Base::JsonValue;

bool jsonTreeIsContainer(const JsonValue& value)
{
    return value.kind() == JsonValue::Kind::object || value.kind() == JsonValue::Kind::array;
}

bool jsonTreeIdentifierLike(const QString& key)
{
    if (key.isEmpty())
        return false;
    const QChar first = key.front();
    if (!(first.isLetter() || first == u'_' || first == u'$'))
        return false;
    for (QChar c : key) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'$'))
            return false;
    }
    return true;
}

// Depth-first in document order; the parser refuses nesting past 512, so
// recursion stays shallow.
void jsonTreeVisit(const JsonValue& value, const QString& path, int depth, const QSet<QString>& collapsed,
                   QList<JsonTree::Row>& out)
{
    for (const JsonTree::Child& child : JsonTree::children(value, path)) {
        const bool container = jsonTreeIsContainer(*child.value);
        const bool open = !collapsed.contains(child.path);
        out.append({child.path, depth, child.label, JsonTree::summary(*child.value), container, open, *child.value});
        if (container && open)
            jsonTreeVisit(*child.value, child.path, depth + 1, collapsed, out);
    }
}

void jsonTreeSearch(const JsonValue& value, const QString& path, const QString& query, QList<JsonTree::Row>& out)
{
    for (const JsonTree::Child& child : JsonTree::children(value, path)) {
        const bool container = jsonTreeIsContainer(*child.value);
        const QString summary = JsonTree::summary(*child.value);
        if (child.label.toLower().contains(query) || (!container && summary.toLower().contains(query)))
            out.append({child.path, 0, child.path, summary, container, false, *child.value});
        jsonTreeSearch(*child.value, child.path, query, out);
    }
}

void jsonTreeContainers(const JsonValue& value, const QString& path, QSet<QString>& out)
{
    for (const JsonTree::Child& child : JsonTree::children(value, path)) {
        if (jsonTreeIsContainer(*child.value)) {
            out.insert(child.path);
            jsonTreeContainers(*child.value, child.path, out);
        }
    }
}

} // namespace

QString JsonTree::join(const QString& parent, const QString& key)
{
    if (jsonTreeIdentifierLike(key))
        return parent.isEmpty() ? key : parent + u'.' + key;
    QString escaped = key;
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return parent + QStringLiteral("[\"") + escaped + QStringLiteral("\"]");
}

QList<JsonTree::Child> JsonTree::children(const JsonValue& value, const QString& path)
{
    QList<Child> found;
    if (value.kind() == JsonValue::Kind::object) {
        found.reserve(qsizetype(value.members().size()));
        for (const JsonValue::Member& member : value.members())
            found.append({member.key, &member.value, join(path, member.key)});
    } else if (value.kind() == JsonValue::Kind::array) {
        found.reserve(qsizetype(value.elements().size()));
        qsizetype index = 0;
        for (const JsonValue& element : value.elements()) {
            const QString label = u'[' + QString::number(index++) + u']';
            found.append({label, &element, path + label});
        }
    }
    return found;
}

QString JsonTree::summary(const JsonValue& value)
{
    switch (value.kind()) {
    case JsonValue::Kind::object: {
        const auto count = value.members().size();
        return count == 1 ? QStringLiteral("{1 key}") : u'{' + QString::number(count) + QStringLiteral(" keys}");
    }
    case JsonValue::Kind::array: {
        const auto count = value.elements().size();
        return count == 1 ? QStringLiteral("[1 item]") : u'[' + QString::number(count) + QStringLiteral(" items]");
    }
    case JsonValue::Kind::string:
        return u'"' + value.text() + u'"';
    case JsonValue::Kind::number:
        return value.text();
    case JsonValue::Kind::boolean:
        return value.isTrue() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Kind::null:
        break;
    }
    return QStringLiteral("null");
}

QList<JsonTree::Row> JsonTree::rows(const JsonValue& root, const QSet<QString>& collapsed)
{
    QList<Row> out;
    jsonTreeVisit(root, QString(), 0, collapsed, out);
    return out;
}

QList<JsonTree::Row> JsonTree::search(const JsonValue& root, const QString& query)
{
    QList<Row> out;
    jsonTreeSearch(root, QString(), query.toLower(), out);
    return out;
}

QSet<QString> JsonTree::containerPaths(const JsonValue& root)
{
    QSet<QString> out;
    jsonTreeContainers(root, QString(), out);
    return out;
}

QString JsonTree::valueText(const JsonValue& value)
{
    if (value.kind() == JsonValue::Kind::string)
        return value.text();
    return Base::JsonFormatter::format(value, true);
}

} // namespace Features::NetworkInspector
