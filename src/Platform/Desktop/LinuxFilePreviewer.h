#pragma once

#include "Platform/Desktop/FilePreviewer.h"

namespace Platform::Linux {

// The GNOME previewer over D-Bus (org.gnome.NautilusPreviewer, its second
// interface first), else the default application through xdg-open.
class LinuxFilePreviewer : public FilePreviewer {
public:
    void preview(const QString& path) override;
};

} // namespace Platform::Linux
