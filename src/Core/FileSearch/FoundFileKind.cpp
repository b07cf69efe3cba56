#include "Core/FileSearch/FoundFileKind.h"

#include <utility>

namespace Core {

namespace {

struct FoundFileKindName {
    FoundFileKind kind;
    const char* raw;
};

constexpr FoundFileKindName foundFileKindNames[] = {
    {FoundFileKind::all, "all"},       {FoundFileKind::documents, "documents"}, {FoundFileKind::images, "images"},
    {FoundFileKind::videos, "videos"}, {FoundFileKind::archives, "archives"},   {FoundFileKind::code, "code"},
    {FoundFileKind::folders, "folders"},
};

// The content types the kinds are decided by, one bit each.
enum ContentTypeBit : unsigned {
    textBit = 1u << 0,
    pdfBit = 1u << 1,
    compositeBit = 1u << 2,
    presentationBit = 1u << 3,
    spreadsheetBit = 1u << 4,
    sourceCodeBit = 1u << 5,
    imageBit = 1u << 6,
    movieBit = 1u << 7,
    audiovisualBit = 1u << 8,
    audioBit = 1u << 9,
    archiveBit = 1u << 10,
    folderBit = 1u << 11,
};

// Their lengths worked out here, not at every comparison.
constexpr std::pair<QLatin1String, unsigned> contentTypeBits[] = {
    {QLatin1String("public.text"), textBit},
    {QLatin1String("com.adobe.pdf"), pdfBit},
    {QLatin1String("public.composite-content"), compositeBit},
    {QLatin1String("public.presentation"), presentationBit},
    {QLatin1String("public.spreadsheet"), spreadsheetBit},
    {QLatin1String("public.source-code"), sourceCodeBit},
    {QLatin1String("public.image"), imageBit},
    {QLatin1String("public.movie"), movieBit},
    {QLatin1String("public.audiovisual-content"), audiovisualBit},
    {QLatin1String("public.audio"), audioBit},
    {QLatin1String("public.archive"), archiveBit},
    {QLatin1String("public.folder"), folderBit},
};

unsigned contentTypeMask(const QStringList& types)
{
    unsigned mask = 0;
    for (const QString& type : types) {
        if (!type.startsWith(QLatin1String("public.")) && !type.startsWith(QLatin1String("com.")))
            continue;
        for (const auto& [name, bit] : contentTypeBits) {
            if (type.size() == name.size() && type == name) {
                mask |= bit;
                break;
            }
        }
    }
    return mask;
}

bool matchesMask(FoundFileKind kind, unsigned types)
{
    switch (kind) {
    case FoundFileKind::all:
        return true;
    case FoundFileKind::documents:
        return !(types & sourceCodeBit)
            && (types & (textBit | pdfBit | compositeBit | presentationBit | spreadsheetBit));
    case FoundFileKind::images:
        return types & imageBit;
    case FoundFileKind::videos:
        return (types & movieBit) || ((types & audiovisualBit) && !(types & audioBit));
    case FoundFileKind::archives:
        return types & archiveBit;
    case FoundFileKind::code:
        return types & sourceCodeBit;
    case FoundFileKind::folders:
        return types & folderBit;
    }
    return false;
}

} // namespace

QList<FoundFileKind> allFoundFileKinds()
{
    QList<FoundFileKind> kinds;
    for (const FoundFileKindName& name : foundFileKindNames)
        kinds.append(name.kind);
    return kinds;
}

QString rawValue(FoundFileKind kind)
{
    for (const FoundFileKindName& name : foundFileKindNames) {
        if (name.kind == kind)
            return QString::fromLatin1(name.raw);
    }
    return {};
}

std::optional<FoundFileKind> foundFileKind(const QString& rawValue)
{
    for (const FoundFileKindName& name : foundFileKindNames) {
        if (rawValue == QLatin1String(name.raw))
            return name.kind;
    }
    return std::nullopt;
}

bool matches(FoundFileKind kind, const QStringList& types)
{
    return matchesMask(kind, contentTypeMask(types));
}

unsigned kindBits(const QStringList& types)
{
    const unsigned mask = contentTypeMask(types);
    unsigned kinds = 0;
    for (const FoundFileKindName& name : foundFileKindNames) {
        if (matchesMask(name.kind, mask))
            kinds |= 1u << unsigned(name.kind);
    }
    return kinds;
}

} // namespace Core
