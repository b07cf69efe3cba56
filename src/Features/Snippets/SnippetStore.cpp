#include "Features/Snippets/SnippetStore.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/AtomicFile.h"
#include "Base/Log/Log.h"
#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Features::Snippets {

namespace {

enum class SnippetFileRead { missing, failed, read };

QString snippetFileFailure(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Only "no such file" means there are no snippets yet; any other failure
// (no right to read, an input error) leaves a file that holds them.
SnippetFileRead readSnippetBytes(const QString& path, QByteArray& bytes, QString& why)
{
    QFile file(path);
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ENOENT)
            return SnippetFileRead::missing;
        why = snippetFileFailure(errno);
        return SnippetFileRead::failed;
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        why = file.errorString();
        return SnippetFileRead::failed;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        why = file.errorString();
        return SnippetFileRead::failed;
    }
    return SnippetFileRead::read;
}

} // namespace

SnippetStore::SnippetStore(QString directory)
    : m_filePath(directory + QStringLiteral("/snippets.json"))
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
    Base::ApplicationSupport::createPrivateFolder(directory);
}

std::unique_ptr<SnippetStore> SnippetStore::atDefaultLocation()
{
    return std::make_unique<SnippetStore>(Base::ApplicationSupport::directory());
}

QList<Snippet> SnippetStore::load()
{
    QByteArray bytes;
    QString why;
    switch (readSnippetBytes(m_filePath, bytes, why)) {
    case SnippetFileRead::missing:
        return {};
    case SnippetFileRead::failed:
        keepUnreadableFile(why);
        return {};
    case SnippetFileRead::read:
        break;
    }
    Base::Result<QList<Snippet>> decoded = SnippetFile::decode(bytes);
    if (decoded)
        return std::move(decoded).value();
    keepUnreadableFile(decoded.error());
    return {};
}

void SnippetStore::keepUnreadableFile(const QString& why)
{
    Base::Log::snippets().error("Snippet file unreadable: {}", Base::pub(why));
    const QString aside = m_filePath + QStringLiteral(".corrupt-") + QString::number(m_now().toSecsSinceEpoch());
    const QByteArray from = QFile::encodeName(m_filePath);
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString target = attempt == 1 ? aside : aside + u'-' + QString::number(attempt);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, QFile::encodeName(target).constData(), RENAME_NOREPLACE) == 0)
            return;
        if (errno != EEXIST)
            break;
    }
    Base::Log::snippets().error("The unreadable snippet file could not be moved aside ({}); nothing is saved this run",
                                Base::pub(snippetFileFailure(errno)));
    m_savingRefused = true;
}

void SnippetStore::save(const QList<Snippet>& snippets)
{
    if (m_savingRefused)
        return;
    const Base::Result<void> written = Base::AtomicFile::write(m_filePath, SnippetFile::encode(snippets),
                                                               Base::ApplicationSupport::ownerReadWrite);
    if (!written)
        Base::Log::snippets().error("Snippet write failed: {}", Base::pub(written.error()));
}

} // namespace Features::Snippets
