#pragma once

#include "Base/Files/FileDescriptor.h"

#include <QString>

#include <optional>

namespace Core {

// Opens a picture the person pointed at without waiting on it: a FIFO, a
// device or a folder that merely carries a picture's name is refused, so
// neither a preview nor the desktop's tools hang on it.
class PictureFile {
public:
    // Read-only and close-on-exec; nothing unless it is a regular file.
    static std::optional<Base::FileDescriptor> open(const QString& path);
    static bool isRegular(const QString& path) { return open(path).has_value(); }
};

} // namespace Core
