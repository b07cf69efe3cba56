#pragma once

#include "Platform/Desktop/Files/FileManager.h"

#include <QMutex>

#include <atomic>

namespace Platform::Fake {

// A file manager whose selection and front folder a test sets; it records
// what it was asked to reveal.
class FakeFileManager : public FileManager {
public:
    std::optional<QString> unavailableReason() const override { return unavailable; }
    bool isInFront() const override { return inFront; }
    FileManagerSelection selection() override
    {
        ++selectionReads;
        QMutexLocker locker(&m_mutex);
        return m_selections.size() > 1 ? m_selections.takeFirst() : m_selections.value(0);
    }
    FileManagerFolder frontFolder() override
    {
        QMutexLocker locker(&m_mutex);
        return m_folder;
    }
    void reveal(const QString& path) override { revealed.append(path); }
    void showTrash() override { ++trashShown; }
    void revealItems(const QStringList& paths) override { revealed += paths; }
    bool showItemProperties(const QStringList& paths) override
    {
        QMutexLocker locker(&m_mutex);
        m_propertiesShown.append(paths);
        return propertiesAnswer;
    }
    // What each properties request asked, from any thread.
    QList<QStringList> propertiesShown() const
    {
        QMutexLocker locker(&m_mutex);
        return m_propertiesShown;
    }

    // Each read takes the next of these; the last one stays.
    void setSelections(QList<FileManagerSelection> selections)
    {
        QMutexLocker locker(&m_mutex);
        m_selections = std::move(selections);
    }
    void setFrontFolder(FileManagerFolder folder)
    {
        QMutexLocker locker(&m_mutex);
        m_folder = std::move(folder);
    }

    std::optional<QString> unavailable;
    bool inFront = true;
    std::atomic<int> selectionReads{0};
    QStringList revealed;
    int trashShown = 0;
    std::atomic<bool> propertiesAnswer{true};

private:
    mutable QMutex m_mutex;
    QList<FileManagerSelection> m_selections;
    QList<QStringList> m_propertiesShown;
    FileManagerFolder m_folder;
};

} // namespace Platform::Fake
