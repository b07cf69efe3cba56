#include "Features/Camera/CameraPaletteRow.h"

namespace Features::Camera {

Shell::Action CameraPaletteRow::row(const Preview& preview)
{
    const bool shown = preview.isShown();
    return Shell::Action({
        .id = QStringLiteral("camera.preview"),
        .title = shown ? QStringLiteral("Close Camera Preview") : QStringLiteral("Show Camera Preview"),
        .symbol = QStringLiteral("web.camera"),
        .group = QStringLiteral("Tools"),
        .run = [preview] {
            if (preview.isShown())
                preview.close();
            else
                preview.show();
        },
        .subtitle = QStringLiteral("A floating mirror of the front camera, on top of everything"),
        .keywords = {"camera", "mirror", "webcam", "video call", "selfie", "video", "preview"},
    });
}

} // namespace Features::Camera
