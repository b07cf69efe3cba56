#pragma once

#include "Base/Result.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// The applications that open a file, by desktop-file id ("org.gnome.eog"),
// and opening a file with one of them.
class FileOpeners {
public:
    virtual ~FileOpeners() = default;

    // Every application that can open the file, in the desktop's order.
    virtual QStringList applications(const QString& path) = 0;
    virtual std::optional<QString> defaultApplication(const QString& path) = 0;
    // The application's name as shown; the id when it has none.
    virtual QString displayName(const QString& applicationId) = 0;
    // The file is handed over as a file, never through a shell.
    virtual Base::Result<void> open(const QString& path, const QString& applicationId) = 0;
};

} // namespace Platform
