#include "Features/FileOperations/ZipWriter.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Log/Log.h"
#include "Base/SystemError.h"
#include "Platform/System/LoadedLibrary.h"

#include <archive.h>
#include <archive_entry.h>

#include <QFile>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::FileOperations {

namespace {

// libarchive, opened by the first archive made: an app that never zips
// anything maps neither it nor the compressors it pulls in.
struct ZipLibrary {
    Platform::LoadedLibrary::Function<&archive_entry_copy_stat> entryCopyStat;
    Platform::LoadedLibrary::Function<&archive_entry_free> entryFree;
    Platform::LoadedLibrary::Function<&archive_entry_new> entryNew;
    Platform::LoadedLibrary::Function<&archive_entry_set_pathname_utf8> entrySetPathname;
    Platform::LoadedLibrary::Function<&archive_entry_set_symlink_utf8> entrySetSymlink;
    Platform::LoadedLibrary::Function<&archive_error_string> errorString;
    Platform::LoadedLibrary::Function<&archive_write_close> writeClose;
    Platform::LoadedLibrary::Function<&archive_write_data> writeData;
    Platform::LoadedLibrary::Function<&archive_write_finish_entry> writeFinishEntry;
    Platform::LoadedLibrary::Function<&archive_write_free> writeFree;
    Platform::LoadedLibrary::Function<&archive_write_header> writeHeader;
    Platform::LoadedLibrary::Function<&archive_write_new> writeNew;
    Platform::LoadedLibrary::Function<&archive_write_open_fd> writeOpenFd;
    Platform::LoadedLibrary::Function<&archive_write_set_bytes_in_last_block> setBytesInLastBlock;
    Platform::LoadedLibrary::Function<&archive_write_set_bytes_per_block> setBytesPerBlock;
    Platform::LoadedLibrary::Function<&archive_write_set_format_zip> setFormatZip;
};

const ZipLibrary* zipLibrary()
{
    return Platform::LoadedLibrary::functions<ZipLibrary>(TESSARY_LIBARCHIVE_SONAME, Base::Log::files());
}

QString zipLibraryError(archive* writer)
{
    const char* text = zipLibrary()->errorString(writer);
    return text ? QString::fromUtf8(text) : QStringLiteral("The archive could not be written");
}

struct ZipEntryFree {
    void operator()(archive_entry* entry) const { zipLibrary()->entryFree(entry); }
};

struct ZipSourceFile {
    int number = -1;
    ~ZipSourceFile()
    {
        if (number >= 0)
            ::close(number);
    }
};

constexpr int zipBlock = 1 << 16;

} // namespace

QString ZipWriter::stoppedReason()
{
    return QStringLiteral("The archive was stopped");
}

std::unique_ptr<ZipWriter> ZipWriter::open(int descriptor, Stopped stopped)
{
    const ZipLibrary* library = zipLibrary();
    if (!library)
        return nullptr;
    archive* writer = library->writeNew();
    if (!writer)
        return nullptr;
    std::unique_ptr<ZipWriter> zip(new ZipWriter(writer, std::move(stopped)));
    // Whole blocks for speed, but the last one is not padded: a zip ends at its directory.
    if (library->setFormatZip(writer) != ARCHIVE_OK || library->setBytesPerBlock(writer, zipBlock) != ARCHIVE_OK
        || library->setBytesInLastBlock(writer, 1) != ARCHIVE_OK || library->writeOpenFd(writer, descriptor) != ARCHIVE_OK)
        zip->fail(zipLibraryError(writer));
    return zip;
}

ZipWriter::ZipWriter(archive* writer, Stopped stopped) : m_writer(writer), m_stopped(std::move(stopped)) {}

ZipWriter::~ZipWriter()
{
    zipLibrary()->writeFree(m_writer);
}

void ZipWriter::fail(const QString& sentence)
{
    if (!m_error)
        m_error = sentence;
}

bool ZipWriter::header(const QString& entryName, const QString& path, const QString* linkTarget)
{
    if (m_error)
        return false;
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        fail(Base::systemErrorText(errno));
        return false;
    }
    const ZipLibrary& library = *zipLibrary();
    const std::unique_ptr<archive_entry, ZipEntryFree> entry(library.entryNew());
    library.entryCopyStat(entry.get(), &status);
    library.entrySetPathname(entry.get(), entryName.toUtf8().constData());
    if (linkTarget)
        library.entrySetSymlink(entry.get(), linkTarget->toUtf8().constData());
    if (library.writeHeader(m_writer, entry.get()) < ARCHIVE_WARN) {
        fail(zipLibraryError(m_writer));
        return false;
    }
    return true;
}

void ZipWriter::addFolder(const QString& entry, const QString& path)
{
    if (header(entry, path, nullptr))
        zipLibrary()->writeFinishEntry(m_writer);
}

void ZipWriter::addLink(const QString& entry, const QString& path, const QString& target)
{
    if (header(entry, path, &target))
        zipLibrary()->writeFinishEntry(m_writer);
}

void ZipWriter::addFile(const QString& entry, const QString& path)
{
    if (m_error)
        return;
    // Opened first, never through a link, so the bytes are those of the file named.
    ZipSourceFile source{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (source.number < 0) {
        fail(Base::systemErrorText(errno));
        return;
    }
    if (!header(entry, path, nullptr))
        return;
    const ZipLibrary& library = *zipLibrary();
    std::vector<char> buffer(std::size_t(1) << 18);
    for (;;) {
        if (m_stopped && m_stopped()) {
            fail(stoppedReason());
            return;
        }
        const std::ptrdiff_t got = Base::FileDescriptor::readAll(source.number, buffer);
        if (got == 0)
            break;
        if (got < 0) {
            fail(Base::systemErrorText(errno));
            return;
        }
        if (library.writeData(m_writer, buffer.data(), std::size_t(got)) < 0) {
            fail(zipLibraryError(m_writer));
            return;
        }
    }
    if (library.writeFinishEntry(m_writer) < ARCHIVE_WARN)
        fail(zipLibraryError(m_writer));
}

bool ZipWriter::finish()
{
    if (!m_error && zipLibrary()->writeClose(m_writer) != ARCHIVE_OK)
        fail(zipLibraryError(m_writer));
    return !m_error;
}

} // namespace Features::FileOperations
