#include "Features/Palette/Sources/BookmarkFailure.h"

#include <cerrno>

namespace Features::Palette {

bool BookmarkFailure::isRefusal() const
{
    return systemError == EPERM || systemError == EACCES;
}

} // namespace Features::Palette
