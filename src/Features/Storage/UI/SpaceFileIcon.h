#pragma once

#include <QIcon>
#include <QString>

namespace Features::Storage {

// The desktop's icon for a file or folder, from its content type and the
// icon theme. Asked each time a row or the inspector is drawn; GUI thread.
class SpaceFileIcon {
public:
    static QIcon icon(const QString& path, bool isDirectory);
};

} // namespace Features::Storage
