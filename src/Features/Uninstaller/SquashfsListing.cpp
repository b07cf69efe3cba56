#include "Features/Uninstaller/SquashfsListing.h"

#include <QDir>
#include <QRegularExpression>

namespace Features::Uninstaller {

namespace {

const QString imageRoot = QStringLiteral("squashfs-root");

// Mode, owner, size, date, time, then the path to the end of the line.
const QRegularExpression& squashfsLine()
{
    static const QRegularExpression line(
        QStringLiteral(R"(^([-dlcbps])[-rwxsStT]{9}\s+\S+\s+\d+\s+\S+\s+\S+\s(squashfs-root(?:/.*)?)$)"));
    return line;
}

} // namespace

QList<SquashfsListing::Item> SquashfsListing::parse(const QString& output)
{
    QList<Item> items;
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = squashfsLine().match(line);
        if (!match.hasMatch())
            continue;
        Item item;
        item.isLink = match.capturedView(1) == u"l";
        QString path = match.captured(2);
        if (item.isLink) {
            const qsizetype arrow = path.indexOf(QStringLiteral(" -> "));
            if (arrow < 0)
                continue;
            item.linkTarget = path.mid(arrow + 4);
            path.truncate(arrow);
        }
        if (path == imageRoot)
            continue;
        if (!path.startsWith(imageRoot + QLatin1Char('/')))
            continue;
        item.path = path.mid(imageRoot.size() + 1);
        items.append(item);
    }
    return items;
}

std::optional<QString> SquashfsListing::readablePath(const Item& item)
{
    if (!item.isLink)
        return item.path;
    if (item.linkTarget.isEmpty() || QDir::isAbsolutePath(item.linkTarget))
        return std::nullopt;
    const QString target = QDir::cleanPath(item.linkTarget);
    if (target == QLatin1String("..") || target.startsWith(QLatin1String("../")) || target == QLatin1String("."))
        return std::nullopt;
    return target;
}

std::optional<SquashfsListing::Item> SquashfsListing::topLevel(const QList<Item>& items, const QString& name)
{
    for (const Item& item : items) {
        if (item.path == name)
            return item;
    }
    return std::nullopt;
}

std::optional<SquashfsListing::Item> SquashfsListing::topLevelEntry(const QList<Item>& items)
{
    std::optional<Item> entry;
    for (const Item& item : items) {
        if (item.path.contains(QLatin1Char('/')) || !item.path.endsWith(QLatin1String(".desktop")))
            continue;
        if (entry)
            return std::nullopt;
        entry = item;
    }
    return entry;
}

} // namespace Features::Uninstaller
