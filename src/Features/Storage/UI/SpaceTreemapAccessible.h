#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace Features::Storage {

class SpaceTreemap;

// The map as assistive technologies read it: one button per tile of its
// own, named by its label, whose press selects the child and whose "Open"
// action opens it. Tiles come from the same layout the map draws.
class SpaceTreemapAccessible : public QAccessibleWidget {
public:
    explicit SpaceTreemapAccessible(SpaceTreemap* map);
    ~SpaceTreemapAccessible() override;

    // Makes every map answer through this class; called by each new map.
    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    static QString openAction();

private:
    SpaceTreemap* map() const;
    // The child tile's path at `index`; empty when there is none.
    QString pathAt(int index) const;

    mutable QHash<QString, QAccessible::Id> m_tiles;
};

} // namespace Features::Storage
