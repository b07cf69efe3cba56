#include "Features/Palette/Sources/ChromiumBookmarks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

namespace Features::Palette {

namespace {

// Nodes deeper than this below a root are left out, whatever they hold.
constexpr int deepestChromiumNode = 63;

struct ChromiumWalk {
    Core::BookmarkBrowser browser;
    QList<Bookmark>& into;

    void node(const QJsonObject& node, const std::optional<QString>& folder, int depth) const
    {
        if (depth > deepestChromiumNode)
            return;
        const QString name = node.value(QLatin1String("name")).toString();
        if (node.value(QLatin1String("type")).toString() == QLatin1String("url")) {
            const QJsonValue address = node.value(QLatin1String("url"));
            if (!address.isString())
                return;
            if (const auto url = Bookmark::allowedAddress(address.toString()))
                into.append(Bookmark{name, *url, folder, browser});
            return;
        }
        const QJsonArray children = node.value(QLatin1String("children")).toArray();
        for (const QJsonValue& child : children) {
            if (!child.isObject())
                return; // one stray element empties the folder
        }
        const std::optional<QString> childFolder = depth == 0 ? std::nullopt : std::optional(name);
        for (const QJsonValue& child : children)
            this->node(child.toObject(), childFolder, depth + 1);
    }
};

QStringList orderedChromiumRoots(const QJsonObject& roots)
{
    QStringList order;
    for (const char* known : {"bookmark_bar", "other", "synced"}) {
        if (roots.contains(QLatin1String(known)))
            order.append(QLatin1String(known));
    }
    QStringList others = roots.keys();
    others.removeIf([&order](const QString& name) { return order.contains(name); });
    others.sort();
    return order + others;
}

} // namespace

Base::Result<QList<Bookmark>> ChromiumBookmarks::parse(const QByteArray& bytes, Core::BookmarkBrowser browser)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return Base::failure(QStringLiteral("The file is not valid JSON (%1 at byte %2).").arg(error.errorString()).arg(error.offset));
    const QJsonValue roots = document.object().value(QLatin1String("roots"));
    if (!document.isObject() || !roots.isObject())
        return Base::failure(formatError());
    QList<Bookmark> bookmarks;
    const ChromiumWalk walk{browser, bookmarks};
    const QJsonObject rootObject = roots.toObject();
    for (const QString& name : orderedChromiumRoots(rootObject)) {
        const QJsonValue root = rootObject.value(name);
        if (root.isObject())
            walk.node(root.toObject(), std::nullopt, 0);
    }
    return bookmarks;
}

} // namespace Features::Palette
