#include "Platform/System/MappedRegion.h"

#include "Base/Text/TextScan.h"

namespace Platform::Linux {

namespace {

// Up to the next space, which is taken too.
QByteArrayView takeField(QByteArrayView& line)
{
    const qsizetype space = line.indexOf(' ');
    const QByteArrayView field = space < 0 ? line : line.first(space);
    line = space < 0 ? QByteArrayView() : line.sliced(space + 1);
    return field;
}

} // namespace

bool MappedRegion::isReadOnlySharedFile() const
{
    return readable && !writable && !executable && shared && path.startsWith('/') && !path.startsWith("/dev/");
}

std::optional<MappedRegion> MappedRegion::parse(QByteArrayView line)
{
    const QByteArrayView range = takeField(line);
    const qsizetype dash = range.indexOf('-');
    if (dash < 0)
        return std::nullopt;
    const std::optional<quint64> start = Base::TextScan::hexNumber(range.first(dash));
    const std::optional<quint64> end = Base::TextScan::hexNumber(range.sliced(dash + 1));
    const QByteArrayView access = takeField(line);
    if (!start || !end || *end <= *start || access.size() != 4)
        return std::nullopt;
    MappedRegion region;
    region.start = quintptr(*start);
    region.end = quintptr(*end);
    region.readable = access[0] == 'r';
    region.writable = access[1] == 'w';
    region.executable = access[2] == 'x';
    region.shared = access[3] == 's';
    // Offset, device and inode, then the path after the spaces that align it.
    for (int field = 0; field < 3; ++field) {
        if (takeField(line).isEmpty())
            return std::nullopt;
    }
    while (line.startsWith(' '))
        line = line.sliced(1);
    if (line.endsWith('\n'))
        line.chop(1);
    region.path = line;
    return region;
}

} // namespace Platform::Linux
