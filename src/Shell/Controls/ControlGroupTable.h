#pragma once

#include <QList>
#include <QString>

namespace Shell {

// The catalogue's ten groups: their ids, headings and fixed order. Features
// put their switches into a group by its id.
class ControlGroupTable {
public:
    struct Entry {
        QString id;
        QString title;
    };

    // In display order.
    static const QList<Entry>& entries();
    static bool contains(const QString& id);
};

} // namespace Shell
