#pragma once

#include "Features/ScreenText/CaptureFollowUp.h"
#include "Features/ScreenText/CaptureMode.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>
#include <optional>

namespace Features::ScreenText {

// The launcher's capture rows: a screenshot of each kind with the stored
// follow-up as its subtitle, an area with each of four follow-ups, a
// recording, four ways with an image on the clipboard, and, while pins are
// open, one row that closes them all. What the rows need is read as they are
// built; a capture that cannot run says why instead. GUI thread.
class CapturePaletteSource : public Shell::PaletteSource {
public:
    static const QString noSessionRequirement;
    static const QString noImageRequirement;

    struct Hooks {
        std::function<bool()> canRecordScreen;
        std::function<CaptureFollowUp()> storedFollowUp;
        std::function<void(CaptureMode mode, std::optional<CaptureFollowUp> then)> capture;
        std::function<void()> record;
        std::function<bool()> clipboardOffersImage;
        // Routes the clipboard's image, when it still holds one at the run.
        std::function<void(CaptureFollowUp then)> routeClipboardImage;
        std::function<int()> pinCount;
        std::function<void()> closeAllPins;
    };

    explicit CapturePaletteSource(Hooks hooks);

    Rows rows(const Shell::PaletteOpening& opening) override;

    static QString description(CaptureFollowUp followUp);

private:
    Hooks m_hooks;
};

} // namespace Features::ScreenText
