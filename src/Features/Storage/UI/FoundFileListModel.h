#pragma once

#include "Core/FileSearch/FoundFile.h"

#include <QAbstractListModel>

namespace Features::Storage {

// The shown results as rows of a list view; the delegate draws them.
class FoundFileListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Resets only when the files differ.
    void setFiles(const QList<Core::FoundFile>& files);
    const QList<Core::FoundFile>& files() const { return m_files; }
    int rowOf(const QString& path) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Core::FoundFile> m_files;
};

} // namespace Features::Storage
