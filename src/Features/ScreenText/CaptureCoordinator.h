#pragma once

#include "Base/Result.h"
#include "Features/ScreenText/CaptureFollowUp.h"
#include "Features/ScreenText/CaptureMode.h"
#include "Features/ScreenText/CaptureResult.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Core {
class Defaults;
class ShortcutRegistry;
} // namespace Core

namespace Platform {
class Pasteboard;
class PermissionProbe;
} // namespace Platform

namespace Features::ScreenText {

class ScreenCapture;

// Where every screenshot and recording starts and ends: one at a time, the
// capture on the queue "com.tessary.capture", failures said in alerts, and
// each screenshot handed to its follow-up. GUI thread.
class CaptureCoordinator : public QObject {
    Q_OBJECT

public:
    // A modal alert; outside text in it is shown as plain text. Answers the
    // index of the button chosen.
    struct Alert {
        QString message;
        QString informative;
        QStringList buttons; // empty: the single "OK"
    };

    // What the coordinator does through the desktop and the windows.
    struct Hooks {
        std::function<int(const Alert&)> alert;
        std::function<void(const QString& path)> showActions;
        std::function<void(const QString& path)> reveal;
        std::function<void(const QUrl& link)> openLink;
        std::function<std::optional<int>()> screenIndexUnderPointer;
        std::function<std::optional<QString>()> screenshotFolder;
        std::function<void()> beginScrollingCapture;
        std::function<void(const QString& path)> pin;
        // False when no window could open on the capture.
        std::function<bool(const QString& path)> annotate;
        // A capture kept in the screenshot folder, at its new path.
        std::function<void(const QString& kept)> saved;
        std::function<QDateTime()> now;
    };

    static const QString queueLabel;

    CaptureCoordinator(ScreenCapture& capture, Core::Defaults& defaults, Platform::PermissionProbe& permissions,
                       Platform::Pasteboard& pasteboard, Hooks hooks);
    ~CaptureCoordinator() override;

    void registerShortcuts(Core::ShortcutRegistry& registry);
    const QList<uint32_t>& shortcutIDs() const { return m_shortcutIDs; }

    void capture(CaptureMode mode, std::optional<CaptureFollowUp> then = std::nullopt);
    void record();
    // The kept file, or why not, which the person has been shown.
    Base::Result<QString> save(const QString& path, const QString& kind);
    void route(const QString& path, CaptureFollowUp followUp);
    // One clipboard item: the picture's PNG bytes and its file's address.
    // False when the file is not a readable picture.
    bool copyFile(const QString& path);
    // "capture.followUp", `actions` when absent or unknown.
    CaptureFollowUp storedFollowUp() const;
    bool ensurePermission();
    void copyText(const QString& path);
    void readCode(const QString& path);

    bool isCapturing() const { return m_isCapturing; }
    bool canPin() const { return bool(m_hooks.pin); }
    bool canAnnotate() const { return bool(m_hooks.annotate); }


private:
    void finish(const CaptureResult& result, CaptureFollowUp followUp);
    void finishRecording(const CaptureResult& result);
    void setCapturing(bool on);
    int alert(const Alert& alert);

    ScreenCapture& m_capture;
    Core::Defaults& m_defaults;
    Platform::PermissionProbe& m_permissions;
    Platform::Pasteboard& m_pasteboard;
    Hooks m_hooks;
    bool m_isCapturing = false;
    QList<uint32_t> m_shortcutIDs;
    Core::ShortcutRegistry* m_registry = nullptr;
    std::unique_ptr<Base::QueuedWork> m_queue;
};

} // namespace Features::ScreenText
