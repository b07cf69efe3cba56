#include "Platform/Search/MimeTypeClasses.h"

#include <QMimeType>

#include <initializer_list>

namespace Platform::Linux {

namespace {

struct MimeClassRow {
    const char* mime; // a full name, or a major type ending in "/"
    std::initializer_list<const char*> classes;
    bool closed = false; // the type's parents add nothing
};

const MimeClassRow mimeClassTable[] = {
    {"text/", {"public.text", "public.content"}},
    {"image/", {"public.image", "public.content"}},
    {"video/", {"public.movie", "public.audiovisual-content", "public.content"}},
    {"audio/", {"public.audio", "public.audiovisual-content", "public.content"}},
    {"application/pdf", {"com.adobe.pdf", "public.composite-content", "public.content"}},
    {"application/json", {"public.json", "public.text", "public.content"}, true},
    {"application/xml", {"public.xml", "public.text", "public.content"}},
    {"application/rtf", {"public.rtf", "public.text", "public.content"}},
    {"application/x-desktop", {"public.text", "public.content"}},
    // Office documents: zip files underneath, closed so they are no archives.
    {"application/vnd.oasis.opendocument.text", {"public.composite-content", "public.content"}, true},
    {"application/vnd.openxmlformats-officedocument.wordprocessingml.document",
     {"public.composite-content", "public.content"}, true},
    {"application/msword", {"public.composite-content", "public.content"}, true},
    {"application/epub+zip", {"public.composite-content", "public.content"}, true},
    {"application/vnd.oasis.opendocument.presentation",
     {"public.presentation", "public.composite-content", "public.content"}, true},
    {"application/vnd.openxmlformats-officedocument.presentationml.presentation",
     {"public.presentation", "public.composite-content", "public.content"}, true},
    {"application/vnd.ms-powerpoint", {"public.presentation", "public.composite-content", "public.content"}, true},
    {"application/vnd.oasis.opendocument.spreadsheet",
     {"public.spreadsheet", "public.composite-content", "public.content"}, true},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
     {"public.spreadsheet", "public.composite-content", "public.content"}, true},
    {"application/vnd.ms-excel", {"public.spreadsheet", "public.composite-content", "public.content"}, true},
    // Archives and compressed files.
    {"application/zip", {"public.archive"}},
    {"application/x-tar", {"public.archive"}},
    {"application/gzip", {"public.archive"}},
    {"application/x-bzip", {"public.archive"}},
    {"application/x-bzip2", {"public.archive"}},
    {"application/x-xz", {"public.archive"}},
    {"application/x-lzma", {"public.archive"}},
    {"application/zstd", {"public.archive"}},
    {"application/x-7z-compressed", {"public.archive"}},
    {"application/vnd.rar", {"public.archive"}},
    {"application/x-rar", {"public.archive"}},
    {"application/x-archive", {"public.archive"}},
    {"application/x-cpio", {"public.archive"}},
    {"application/x-compressed-tar", {"public.archive"}},
    {"application/x-bzip-compressed-tar", {"public.archive"}},
    {"application/x-xz-compressed-tar", {"public.archive"}},
    {"application/x-zstd-compressed-tar", {"public.archive"}},
    // Source code, which is also text.
    {"text/x-csrc", {"public.source-code"}},
    {"text/x-chdr", {"public.source-code"}},
    {"text/x-c++src", {"public.source-code"}},
    {"text/x-c++hdr", {"public.source-code"}},
    {"text/x-objcsrc", {"public.source-code"}},
    {"text/x-java", {"public.source-code"}},
    {"text/x-csharp", {"public.source-code"}},
    {"text/x-go", {"public.source-code"}},
    {"text/rust", {"public.source-code"}},
    {"text/x-python", {"public.source-code"}},
    {"text/x-python3", {"public.source-code"}},
    {"text/x-ruby", {"public.source-code"}},
    {"application/x-ruby", {"public.source-code", "public.text"}},
    {"application/x-perl", {"public.source-code", "public.text"}},
    {"text/x-perl", {"public.source-code"}},
    {"application/x-php", {"public.source-code", "public.text"}},
    {"application/x-shellscript", {"public.source-code", "public.text"}},
    {"application/javascript", {"public.source-code", "public.text"}},
    {"text/javascript", {"public.source-code"}},
    {"application/x-typescript", {"public.source-code", "public.text"}},
    {"text/x-kotlin", {"public.source-code"}},
    {"text/x-scala", {"public.source-code"}},
    {"text/x-swift", {"public.source-code"}},
    {"text/x-haskell", {"public.source-code"}},
    {"text/x-lua", {"public.source-code"}},
    {"text/x-sql", {"public.source-code"}},
    {"application/sql", {"public.source-code", "public.text"}},
    {"text/x-makefile", {"public.source-code"}},
    {"text/x-cmake", {"public.source-code"}},
};

// Adds the classes of one MIME name; true when the row closes the type.
bool addMimeClasses(const QString& name, QStringList& classes)
{
    bool closed = false;
    for (const MimeClassRow& row : mimeClassTable) {
        const QLatin1String mime(row.mime);
        const bool matches = mime.endsWith(QLatin1Char('/')) ? name.startsWith(mime) : name == mime;
        if (!matches)
            continue;
        for (const char* mimeClass : row.classes) {
            const QString value = QString::fromLatin1(mimeClass);
            if (!classes.contains(value))
                classes.append(value);
        }
        closed = closed || row.closed;
    }
    return closed;
}

} // namespace

QStringList MimeTypeClasses::of(const QMimeType& type)
{
    QStringList classes{type.name()};
    if (!addMimeClasses(type.name(), classes)) {
        for (const QString& ancestor : type.allAncestors())
            addMimeClasses(ancestor, classes);
    }
    for (const char* general : {"public.data", "public.item"}) {
        if (!classes.contains(QLatin1String(general)))
            classes.append(QString::fromLatin1(general));
    }
    return classes;
}

QStringList MimeTypeClasses::ofFolder()
{
    return {QStringLiteral("inode/directory"), QStringLiteral("public.folder"), QStringLiteral("public.directory"),
            QStringLiteral("public.item")};
}

} // namespace Platform::Linux
