#include "Core/FileSearch/FoundFileSort.h"

namespace Core {

namespace {

struct FoundFileSortName {
    FoundFileSort sort;
    const char* raw;
};

constexpr FoundFileSortName foundFileSortNames[] = {
    {FoundFileSort::bestMatch, "bestMatch"},
    {FoundFileSort::name, "name"},
    {FoundFileSort::size, "size"},
    {FoundFileSort::date, "date"},
};

} // namespace

QString rawValue(FoundFileSort sort)
{
    for (const FoundFileSortName& name : foundFileSortNames) {
        if (name.sort == sort)
            return QString::fromLatin1(name.raw);
    }
    return {};
}

} // namespace Core
