#include "Features/Notifications/AXNodeSnapshot.h"

#include <QStringList>

namespace Features::Notifications {

namespace {

constexpr qsizetype longestShownIdentifier = 12;

void appendOutline(const AXNodeSnapshot& node, int depth, int limit, QStringList& lines)
{
    QString line = QString(depth * 2, QLatin1Char(' ')) + node.role;
    if (node.subrole)
        line += QLatin1Char('/') + *node.subrole;
    if (node.identifier)
        line += node.identifier->size() <= longestShownIdentifier ? QStringLiteral(" #") + *node.identifier
                                                                   : QStringLiteral(" #id");
    lines.append(line);
    if (depth >= limit)
        return;
    for (const AXNodeSnapshot& child : node.children)
        appendOutline(child, depth + 1, limit, lines);
}

} // namespace

QString AXNodeSnapshot::shape(int depth, int limit) const
{
    QStringList lines;
    appendOutline(*this, depth, limit, lines);
    return lines.join(QLatin1Char('\n'));
}

int AXNodeSnapshot::nodeCount() const
{
    int count = 1;
    for (const AXNodeSnapshot& child : children)
        count += child.nodeCount();
    return count;
}

} // namespace Features::Notifications
