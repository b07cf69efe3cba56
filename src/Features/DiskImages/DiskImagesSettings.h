#pragma once

#include "Core/Settings/Rules.h"

#include <QList>

namespace Features::DiskImages {

// The disk images' keys, declared once.
class DiskImagesSettings {
public:
    // Open the install window when an image or a download with an app arrives.
    static inline const Core::Setting<bool> offersInstall{QStringLiteral("diskImages.offersInstall"), false, Core::Rules::switchValue()};

    static QList<Core::SettingDeclaration> declarations() { return {offersInstall.declaration()}; }
};

} // namespace Features::DiskImages
