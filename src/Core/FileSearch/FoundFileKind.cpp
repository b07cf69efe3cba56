#include "Core/FileSearch/FoundFileKind.h"

#include <array>
#include <cstring>
#include <string_view>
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

// As UTF-16, so that a type is told by its length and one memory compare.
constexpr std::pair<std::u16string_view, unsigned> contentTypeBits[] = {
    {u"public.text", textBit},
    {u"com.adobe.pdf", pdfBit},
    {u"public.composite-content", compositeBit},
    {u"public.presentation", presentationBit},
    {u"public.spreadsheet", spreadsheetBit},
    {u"public.source-code", sourceCodeBit},
    {u"public.image", imageBit},
    {u"public.movie", movieBit},
    {u"public.audiovisual-content", audiovisualBit},
    {u"public.audio", audioBit},
    {u"public.archive", archiveBit},
    {u"public.folder", folderBit},
};

constexpr size_t longestContentType = 26;

// For each length up to the longest, the bits of the types that long: most
// types a file carries match no length's names and are passed over unread.
constexpr std::array<unsigned, longestContentType + 1> contentTypesByLength = [] {
    std::array<unsigned, longestContentType + 1> byLength{};
    for (const auto& [name, bit] : contentTypeBits)
        byLength[name.size()] |= bit;
    return byLength;
}();

unsigned contentTypeMask(const QStringList& types)
{
    unsigned mask = 0;
    for (const QString& type : types) {
        const size_t size = size_t(type.size());
        if (size > longestContentType || contentTypesByLength[size] == 0)
            continue;
        for (const auto& [name, bit] : contentTypeBits) {
            if (name.size() == size && std::memcmp(type.constData(), name.data(), size * sizeof(char16_t)) == 0) {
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

bool matches(FoundFileKind kind, const QStringList& types)
{
    return matchesMask(kind, contentTypeMask(types));
}

unsigned kindBits(const QStringList& types)
{
    // Every kind's answer for every combination of the content type bits,
    // worked out once.
    static_assert(unsigned(FoundFileKind::folders) < 8);
    static const std::array<quint8, size_t(folderBit) * 2> kindsOfMask = [] {
        std::array<quint8, size_t(folderBit) * 2> kinds{};
        for (unsigned mask = 0; mask < kinds.size(); ++mask) {
            for (const FoundFileKindName& name : foundFileKindNames) {
                if (matchesMask(name.kind, mask))
                    kinds[mask] |= quint8(1u << unsigned(name.kind));
            }
        }
        return kinds;
    }();
    return kindsOfMask[contentTypeMask(types)];
}

} // namespace Core
