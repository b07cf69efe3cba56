#pragma once

#include "Features/Storage/Space/FolderItem.h"
#include "Features/Storage/Space/SpacePageModel.h"

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace Features::Storage {

// Under the map or the list: a swatch and a label for each kind present, in
// a fixed order, and how to open a folder. Without entries it shows nothing
// but keeps its height, so the page does not jump.
class SpaceLegend : public QWidget {
public:
    explicit SpaceLegend(QWidget* parent = nullptr);

    void present(const QList<FolderItem>& entries, SpacePageModel::Mode mode);

    // The labels shown, in order; empty while hidden.
    QStringList labels() const;
    QString hint() const;
    static QString hint(SpacePageModel::Mode mode);

private:
    QHBoxLayout* m_kinds;
    QLabel* m_hint;
    QWidget* m_content;
};

} // namespace Features::Storage
