#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"

#include <QFileInfo>
#include <QThread>

namespace Platform::Fake {

QStringList FakeApplicationCatalogue::folders()
{
    QMutexLocker lock(&m_mutex);
    return m_folders;
}

std::optional<QString> FakeApplicationCatalogue::displayName(const QString& entryFile)
{
    QMutexLocker lock(&m_mutex);
    ++m_nameReads;
    m_nameReadThreads.insert(QThread::currentThread());
    if (m_hidden.contains(entryFile))
        return std::nullopt;
    return m_names.value(entryFile, QFileInfo(entryFile).completeBaseName());
}

std::optional<QString> FakeApplicationCatalogue::fileManagerEntry()
{
    QMutexLocker lock(&m_mutex);
    return m_fileManager;
}

std::optional<QString> FakeApplicationCatalogue::defaultEntry(const QString& mimeType)
{
    QMutexLocker lock(&m_mutex);
    if (const auto known = m_defaults.constFind(mimeType); known != m_defaults.cend())
        return *known;
    return std::nullopt;
}

Base::Result<void> FakeApplicationCatalogue::launch(const QString& entryFile)
{
    QMutexLocker lock(&m_mutex);
    if (!m_launchFailure.isEmpty())
        return Base::failure(m_launchFailure);
    m_launched.append(entryFile);
    return {};
}

Base::Result<void> FakeApplicationCatalogue::launchOn(const QString& entryFile, const QUrl& address)
{
    QMutexLocker lock(&m_mutex);
    if (!m_launchFailure.isEmpty())
        return Base::failure(m_launchFailure);
    m_launchedOn.append({entryFile, address});
    return {};
}

void FakeApplicationCatalogue::setFolders(const QStringList& folders)
{
    QMutexLocker lock(&m_mutex);
    m_folders = folders;
}

void FakeApplicationCatalogue::setName(const QString& entryFile, const QString& name)
{
    QMutexLocker lock(&m_mutex);
    m_names.insert(entryFile, name);
}

void FakeApplicationCatalogue::hide(const QString& entryFile)
{
    QMutexLocker lock(&m_mutex);
    m_hidden.insert(entryFile);
}

void FakeApplicationCatalogue::setFileManagerEntry(const std::optional<QString>& entryFile)
{
    QMutexLocker lock(&m_mutex);
    m_fileManager = entryFile;
}

void FakeApplicationCatalogue::failLaunches(const QString& sentence)
{
    QMutexLocker lock(&m_mutex);
    m_launchFailure = sentence;
}

QStringList FakeApplicationCatalogue::launched() const
{
    QMutexLocker lock(&m_mutex);
    return m_launched;
}

int FakeApplicationCatalogue::nameReads() const
{
    QMutexLocker lock(&m_mutex);
    return m_nameReads;
}

} // namespace Platform::Fake

namespace Platform::Fake {

QSet<QThread*> FakeApplicationCatalogue::nameReadThreads() const
{
    QMutexLocker lock(&m_mutex);
    return m_nameReadThreads;
}

} // namespace Platform::Fake
