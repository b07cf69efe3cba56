#pragma once

#include "Platform/Applications/ApplicationCatalogue.h"

#include <QHash>
#include <QMutex>
#include <QSet>

class QThread;

namespace Platform::Fake {

// Desktop entries a test lays out as files: each is named after its file
// unless the test named it, and listed unless the test hid it.
class FakeApplicationCatalogue : public ApplicationCatalogue {
public:
    QStringList folders() override;
    std::optional<QString> displayName(const QString& entryFile) override;
    std::optional<QString> fileManagerEntry() override;
    std::optional<QString> defaultEntry(const QString& mimeType) override;
    Base::Result<void> launch(const QString& entryFile) override;
    Base::Result<void> launchOn(const QString& entryFile, const QUrl& address) override;

    void setFolders(const QStringList& folders);
    void setName(const QString& entryFile, const QString& name);
    void hide(const QString& entryFile);
    void setFileManagerEntry(const std::optional<QString>& entryFile);
    void failLaunches(const QString& sentence);

    QStringList launched() const;
    int nameReads() const;
    // The threads entries were read on.
    QSet<QThread*> nameReadThreads() const;

private:
    mutable QMutex m_mutex;
    QStringList m_folders;
    QHash<QString, QString> m_names;
    QSet<QString> m_hidden;
    std::optional<QString> m_fileManager;
    QHash<QString, QString> m_defaults;
    QString m_launchFailure;
    QStringList m_launched;
    QList<std::pair<QString, QUrl>> m_launchedOn;
    int m_nameReads = 0;
    QSet<QThread*> m_nameReadThreads;
};

} // namespace Platform::Fake
