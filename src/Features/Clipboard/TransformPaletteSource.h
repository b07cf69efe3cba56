#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::Clipboard {

class ClipboardTransform;

// The clipboard's rewrites as palette rows, one per transform in their
// order; running one rewrites the clipboard's text in place, or says why
// it could not through the history's last failure.
class TransformPaletteSource : public Shell::PaletteSource {
public:
    using Transform = std::function<void(const ClipboardTransform&)>;

    explicit TransformPaletteSource(Transform transform);

    Rows rows(const Shell::PaletteOpening& opening) override;

    static Rows rows(const Transform& transform);

private:
    Transform m_transform;
};

} // namespace Features::Clipboard
