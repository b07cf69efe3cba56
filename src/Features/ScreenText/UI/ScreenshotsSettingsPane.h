#pragma once

#include "Features/ScreenText/CaptureFollowUp.h"
#include "UI/Settings/ShortcutRecorderMaker.h"

#include <QWidget>

#include <functional>

namespace Core {
class Defaults;
}

namespace Platform {
class PermissionProbe;
}

namespace Features::ScreenText {

// The Screenshots pane: what follows a capture, with a permission note only
// where screen capture is refused (never on X11), and the five capture
// shortcuts, each registered again as soon as it is recorded.
class ScreenshotsSettingsPane : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        Core::Defaults& defaults;
        Platform::PermissionProbe& permissions;
        UI::KeyedRecorder recorder = {};
        std::function<void()> openPermissions = {};
    };

    explicit ScreenshotsSettingsPane(const Parts& parts, QWidget* parent = nullptr);

    // "Show what to do with it" and the rest, in the picker's order.
    static QString label(CaptureFollowUp followUp);
    static QStringList labels();
    // The five rows: their labels, keys and registration owners.
    struct ShortcutRow {
        QString label;
        QString key;
        QString owner;
    };
    static const QList<ShortcutRow>& shortcutRows();
};

} // namespace Features::ScreenText
