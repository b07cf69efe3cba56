#include "Features/Snippets/AlfredArchiveReader.h"

#include "Base/Log/Log.h"
#include "Features/Snippets/AlfredCollectionSettings.h"
#include "Features/Snippets/AlfredImportError.h"
#include "Platform/System/LoadedLibrary.h"

#include <archive.h>
#include <archive_entry.h>

#include <QFile>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::Snippets {

namespace {

// libarchive, opened by the first import: it and the compressors and XML
// parser it pulls in are no use to an app that never imports a collection.
struct AlfredUnpacker {
    Platform::LoadedLibrary::Function<&archive_entry_filetype> entryFiletype;
    Platform::LoadedLibrary::Function<&archive_entry_hardlink> entryHardlink;
    Platform::LoadedLibrary::Function<&archive_entry_pathname> entryPathname;
    Platform::LoadedLibrary::Function<&archive_entry_pathname_utf8> entryPathnameUtf8;
    Platform::LoadedLibrary::Function<&archive_entry_size> entrySize;
    Platform::LoadedLibrary::Function<&archive_entry_size_is_set> entrySizeIsSet;
    Platform::LoadedLibrary::Function<&archive_read_data> readData;
    Platform::LoadedLibrary::Function<&archive_read_free> readFree;
    Platform::LoadedLibrary::Function<&archive_read_new> readNew;
    Platform::LoadedLibrary::Function<&archive_read_next_header> readNextHeader;
    Platform::LoadedLibrary::Function<&archive_read_open_fd> readOpenFd;
    Platform::LoadedLibrary::Function<&archive_read_open_memory> readOpenMemory;
    Platform::LoadedLibrary::Function<&archive_read_support_format_zip_seekable> readSupportZipSeekable;
};

const AlfredUnpacker* loadedAlfredUnpacker()
{
    return Platform::LoadedLibrary::functions<AlfredUnpacker>(TESSARY_LIBARCHIVE_SONAME,
                                                                                  Base::Log::snippets());
}

// Only asked once a reader exists, which needs the library loaded.
const AlfredUnpacker& unpacker()
{
    return *loadedAlfredUnpacker();
}

struct AlfredArchiveFree {
    void operator()(archive* reader) const { unpacker().readFree(reader); }
};

struct AlfredDescriptor {
    int number = -1;
    ~AlfredDescriptor()
    {
        if (number >= 0)
            ::close(number);
    }
};

Base::Failure alfredFailure(AlfredImportError error)
{
    return Base::failure(AlfredImportErrors::description(error));
}

QString alfredEntryName(archive_entry* entry)
{
    if (const char* utf8 = unpacker().entryPathnameUtf8(entry))
        return QString::fromUtf8(utf8);
    if (const char* raw = unpacker().entryPathname(entry))
        return QString::fromUtf8(raw);
    return {};
}

// Absolute names and names that climb out with ".." are never read.
bool isConfinedName(const QString& name, const QStringList& components)
{
    return !name.isEmpty() && !name.startsWith(u'/') && !components.contains(QStringLiteral(".."));
}

// The text after the last dot, when the dot does not start the name.
QString alfredExtension(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? fileName.sliced(dot + 1).toLower() : QString();
}

} // namespace

// One pass over an opened archive.
class AlfredArchiveReader::Walk {
public:
    Walk(const AlfredArchiveReader& reader, archive* opened)
        : m_reader(reader), m_archive(opened), m_started(reader.m_clock())
    {
    }

    Base::Result<AlfredCollection> run()
    {
        for (;;) {
            if (const std::optional<AlfredImportError> stop = interruption())
                return alfredFailure(*stop);
            archive_entry* entry = nullptr;
            const int status = unpacker().readNextHeader(m_archive, &entry);
            if (status == ARCHIVE_EOF)
                break;
            if (status < ARCHIVE_WARN)
                return alfredFailure(AlfredImportError::couldNotUnpack);
            if (const std::optional<AlfredImportError> failed = visit(entry))
                return alfredFailure(*failed);
        }
        if (m_collection.entries.isEmpty())
            return alfredFailure(AlfredImportError::noSnippets);
        m_collection.sortEntriesByName();
        return std::move(m_collection);
    }

private:
    std::optional<AlfredImportError> interruption() const
    {
        if (m_reader.m_shouldStop && m_reader.m_shouldStop())
            return AlfredImportError::couldNotUnpack;
        if (m_reader.m_clock() - m_started > m_reader.m_limits.unpackTime)
            return AlfredImportError::couldNotUnpack;
        return std::nullopt;
    }

    std::optional<AlfredImportError> visit(archive_entry* entry)
    {
        const QString name = alfredEntryName(entry);
        const QStringList components = name.split(u'/', Qt::SkipEmptyParts);
        if (components.contains(QStringLiteral("__MACOSX")))
            return std::nullopt;
        // Folders and links (symbolic or hard) are passed over, whatever
        // they point at.
        if (unpacker().entryHardlink(entry) || unpacker().entryFiletype(entry) != AE_IFREG)
            return std::nullopt;
        if (!isConfinedName(name, components)
            || (unpacker().entrySizeIsSet(entry) && unpacker().entrySize(entry) > m_reader.m_limits.fileBytes)) {
            ++m_collection.unreadable;
            return std::nullopt;
        }
        const QString fileName = components.last();
        const QString extension = alfredExtension(fileName);
        if (extension == QLatin1String("plist") && fileName == QLatin1String("info.plist"))
            return readSettings();
        if (extension == QLatin1String("json"))
            return readRecord();
        if (!fileName.startsWith(u'.'))
            ++m_collection.unreadable;
        return std::nullopt;
    }

    std::optional<AlfredImportError> readSettings()
    {
        EntryData data;
        if (const std::optional<AlfredImportError> failed = readData(data))
            return failed;
        if (!data.isComplete) {
            ++m_collection.unreadable;
            return std::nullopt;
        }
        // A settings file that cannot be read changes nothing.
        if (const std::optional<AlfredCollectionSettings> settings = AlfredCollectionSettings::parse(data.bytes)) {
            m_collection.prefix = settings->prefix;
            m_collection.suffix = settings->suffix;
        }
        return std::nullopt;
    }

    std::optional<AlfredImportError> readRecord()
    {
        if (m_collection.entries.size() >= m_reader.m_limits.snippets) {
            ++m_collection.unreadable;
            return std::nullopt;
        }
        EntryData data;
        if (const std::optional<AlfredImportError> failed = readData(data))
            return failed;
        std::optional<AlfredSnippetEntry> parsed;
        if (data.isComplete)
            parsed = AlfredSnippetEntry::parse(data.bytes);
        if (parsed)
            m_collection.entries.append(std::move(*parsed));
        else
            ++m_collection.unreadable;
        return std::nullopt;
    }

    struct EntryData {
        QByteArray bytes;
        // False once the entry ran past the file limit, whatever its header said.
        bool isComplete = true;
    };

    // Stops one byte past the file limit; whatever is left of the entry is
    // skipped by the next header.
    std::optional<AlfredImportError> readData(EntryData& into)
    {
        std::array<char, 64 * 1024> chunk{};
        for (;;) {
            if (const std::optional<AlfredImportError> stop = interruption())
                return stop;
            const la_ssize_t count = unpacker().readData(m_archive, chunk.data(), chunk.size());
            if (count == 0)
                return std::nullopt;
            if (count < 0)
                return AlfredImportError::couldNotUnpack;
            m_unpacked += count;
            if (m_unpacked > m_reader.m_limits.unpackedBytes)
                return AlfredImportError::tooLarge;
            const qint64 room = m_reader.m_limits.fileBytes + 1 - into.bytes.size();
            into.bytes.append(chunk.data(), qsizetype(std::min<qint64>(count, room)));
            if (into.bytes.size() > m_reader.m_limits.fileBytes) {
                into.isComplete = false;
                return std::nullopt;
            }
        }
    }

    const AlfredArchiveReader& m_reader;
    archive* m_archive;
    std::chrono::steady_clock::time_point m_started;
    AlfredCollection m_collection;
    qint64 m_unpacked = 0;
};

AlfredArchiveReader::AlfredArchiveReader() : AlfredArchiveReader(Limits{}) {}

AlfredArchiveReader::AlfredArchiveReader(Limits limits, Clock clock, std::function<bool()> shouldStop)
    : m_limits(limits), m_clock(std::move(clock)), m_shouldStop(std::move(shouldStop))
{
}

namespace {

std::unique_ptr<archive, AlfredArchiveFree> newZipReader()
{
    if (!loadedAlfredUnpacker())
        return nullptr;
    std::unique_ptr<archive, AlfredArchiveFree> reader(unpacker().readNew());
    // Only through the central directory, as unzip reads: a file cut short
    // or with entries outside the directory is damaged, not half a collection.
    if (reader)
        unpacker().readSupportZipSeekable(reader.get());
    return reader;
}

} // namespace

Base::Result<AlfredCollection> AlfredArchiveReader::read(const QString& archivePath) const
{
    const AlfredDescriptor file{::open(QFile::encodeName(archivePath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    const int descriptor = file.number;
    if (descriptor < 0)
        return alfredFailure(AlfredImportError::couldNotUnpack);
    struct stat status {};
    // Only a plain file: a pipe or a device could block the read forever.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return alfredFailure(AlfredImportError::couldNotUnpack);
    if (status.st_size > m_limits.archiveBytes)
        return alfredFailure(AlfredImportError::tooLarge);
    const auto reader = newZipReader();
    if (!reader || unpacker().readOpenFd(reader.get(), descriptor, 64 * 1024) != ARCHIVE_OK)
        return alfredFailure(AlfredImportError::couldNotUnpack);
    return Walk(*this, reader.get()).run();
}

Base::Result<AlfredCollection> AlfredArchiveReader::read(const QByteArray& archive) const
{
    if (archive.size() > m_limits.archiveBytes)
        return alfredFailure(AlfredImportError::tooLarge);
    const auto reader = newZipReader();
    if (!reader || unpacker().readOpenMemory(reader.get(), archive.constData(), size_t(archive.size())) != ARCHIVE_OK)
        return alfredFailure(AlfredImportError::couldNotUnpack);
    return Walk(*this, reader.get()).run();
}

} // namespace Features::Snippets
