#include "FuzzTarget.h"

#include "Core/Applications/SquashfsImage.h"

// The image inside any AppImage in the person's folders or Trash: its top
// folder listed and each top-level name read, links followed.
TESSARY_FUZZ_TARGET(SquashfsImage)
{
    const QByteArray bytes = fuzzBytes(data, size);
    auto image = Core::SquashfsImage::open([&bytes](quint64 offset, qsizetype length) {
        return offset >= quint64(bytes.size()) ? QByteArray() : bytes.mid(qsizetype(offset), length);
    });
    if (!image)
        return 0;
    const auto top = image->topLevel();
    if (!top)
        return 0;
    for (const auto& entry : *top)
        image->read(entry.name, 64 * 1024);
    image->read("usr/share/applications/../../.DirIcon", 64 * 1024);
    return 0;
}
