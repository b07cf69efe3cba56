#pragma once

#include "Shell/FeatureModule.h"
#include "Shell/Palette/Action.h"

#include <QTimer>

#include <functional>
#include <memory>

class QMenu;

namespace Shell {
class PaletteSource;
}

namespace Base {
class QueuedWork;
}

namespace Core {
class ThumbnailCache;
class Defaults;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
class ShortcutRecorders;
class WindowRoom;
}

namespace Features::ScreenText {

class AnnotationWindowController;
class CaptureActionsPanel;
class CapturePaletteSource;
class PinnedImages;
class RecentCapturePaletteSource;
class ScrollingCapture;
class ScrollingCaptureBar;
class ScrollingCaptureOutline;
class CaptureCoordinator;
class ScreenCapture;
class ScreenTextReader;
class ScreenTextService;

// Screenshots, recordings and the text and codes in them: owns the reader,
// the capture runner, the coordinator with its actions card and the screen
// text service. Brings the shell the five capture shortcuts, the hub's
// capture tools, the launch sweep of old temporary captures (hourly after)
// and the settings' declarations.
class ScreenTextFeature : public Shell::FeatureModule {
public:
    static constexpr int sweepAgeSeconds = 86400;
    static constexpr int sweepIntervalMilliseconds = 3600 * 1000;

    ScreenTextFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~ScreenTextFeature() override;

    void install(UI::FeatureContext& context);

    CaptureCoordinator& coordinator() { return *m_coordinator; }
    ScreenTextService& screenText() { return *m_service; }
    ScreenCapture& capture() { return *m_capture; }
    // The "Annotate" windows; made at install.
    AnnotationWindowController* annotations() { return m_annotations.get(); }
    // The pins floating over every window.
    PinnedImages& pins() { return *m_pins; }
    ScrollingCapture& scrolling() { return *m_scrolling; }
    // Thumbnails of recent captures for the palette's rows.
    Core::ThumbnailCache& thumbnails();

private:
    void sweep();
    void showActions(const QString& path);
    void showScrollingWindows(const QRect& area);
    void hideScrollingWindows();
    void fillRecentCaptures(QMenu& menu);

    Platform::Backends& m_platform;
    Core::Defaults& m_defaults;
    std::unique_ptr<ScreenTextReader> m_reader;
    std::unique_ptr<ScreenCapture> m_capture;
    std::unique_ptr<ScreenTextService> m_service;
    std::unique_ptr<CaptureCoordinator> m_coordinator;
    std::unique_ptr<CaptureActionsPanel> m_panel;
    std::unique_ptr<AnnotationWindowController> m_annotations;
    std::unique_ptr<PinnedImages> m_pins;
    std::unique_ptr<ScrollingCapture> m_scrolling;
    std::unique_ptr<ScrollingCaptureOutline> m_outline;
    std::unique_ptr<ScrollingCaptureBar> m_bar;
    std::unique_ptr<Core::ThumbnailCache> m_thumbnails;
    std::unique_ptr<CapturePaletteSource> m_captureRows;
    std::unique_ptr<RecentCapturePaletteSource> m_recentCapturesRow;
    std::unique_ptr<RecentCapturePaletteSource> m_recentCaptureRows;
    std::function<void()> m_openPalette;
    std::function<void(const QString&)> m_openFile;
    std::function<void(const QString& kept)> m_sayKept;
    QTimer m_sweepTimer;
    std::unique_ptr<Base::QueuedWork> m_sweepWork;
    // The composition's, taken at install.
    const UI::ShortcutRecorders* m_recorders = nullptr;
    // The composition's, taken at install.
    const UI::WindowRoom* m_windowRoom = nullptr;
    std::unique_ptr<Shell::PaletteSource> m_scrollingRow;
    std::unique_ptr<Shell::PaletteSource> m_toolRow;
    // Reads the copied image for a palette row: the clipboard's owner may
    // never answer. Last, so its piece ends before the capture goes.
    std::unique_ptr<Base::QueuedWork> m_clipboardImageWork;
};

} // namespace Features::ScreenText
