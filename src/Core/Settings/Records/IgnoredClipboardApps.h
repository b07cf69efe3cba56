#pragma once

#include <QSet>
#include <QString>

namespace Core {

// The apps whose copies the clipboard history never records unless the
// person chose otherwise: password managers and the keyring viewers.
struct IgnoredClipboardApps {
    static const QSet<QString>& builtIn();
};

} // namespace Core
