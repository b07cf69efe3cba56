#pragma once

#include "Features/Storage/Space/FolderItem.h"

#include <QList>
#include <QWidget>

#include <optional>

class QListWidget;
class QListWidgetItem;

namespace Features::Storage {

// The Space page's list of the largest children: icon, name, a bar against
// the largest child and the size, one row each, drawn as rows scroll in. A
// click selects, a double click opens.
class SpaceLargestList : public QWidget {
    Q_OBJECT
public:
    explicit SpaceLargestList(QWidget* parent = nullptr);

    void setEntries(const QList<FolderItem>& entries);
    void setSelection(const std::optional<QString>& selection);

    const QList<FolderItem>& entries() const { return m_entries; }
    const std::optional<QString>& selection() const { return m_selection; }
    QListWidget* list() const { return m_list; }
    // The bar's scale: the first (largest) child's size, at least 1.
    static qint64 scale(const QList<FolderItem>& entries);
    static qreal barWidth(qint64 bytes, qint64 scale, qreal trackWidth);

signals:
    void selectionRequested(const QString& path);
    void openRequested(const Features::Storage::FolderItem& child);

private:
    const FolderItem* entryOf(const QListWidgetItem* item) const;

    QListWidget* m_list;
    QList<FolderItem> m_entries;
    std::optional<QString> m_selection;
};

} // namespace Features::Storage
