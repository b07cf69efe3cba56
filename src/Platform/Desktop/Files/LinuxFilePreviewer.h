#pragma once

#include "Platform/Desktop/Files/FilePreviewer.h"

namespace Platform::Linux {

// The GNOME previewer over D-Bus (org.gnome.NautilusPreviewer, its second
// interface first); the default application through the desktop's opener.
class LinuxFilePreviewer : public FilePreviewer {
public:
    // The session bus when no address is given.
    explicit LinuxFilePreviewer(QString busAddress = {});

    void preview(const QString& path, std::function<void()> noPreviewer) override;
    void openInDefaultApplication(const QString& path) override;

private:
    QString m_busAddress;
};

} // namespace Platform::Linux
