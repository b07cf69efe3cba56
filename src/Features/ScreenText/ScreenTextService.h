#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Platform {
class Pasteboard;
class PermissionProbe;
} // namespace Platform

namespace Features::ScreenText {

class ScreenCapture;

// Copies the text in an area of the screen the person picks: one request at
// a time, the pick and the reading on its own queue, the text put on the
// clipboard as plain text. What happened shows in its state. GUI thread.
class ScreenTextService : public QObject {
    Q_OBJECT

public:
    static const QString notPermittedSentence;
    static const QString noTextSentence;
    // What the person is told once the text is on the clipboard.
    static QString copiedSentence(qsizetype characters);

    ScreenTextService(ScreenCapture& capture, Platform::PermissionProbe& permissions, Platform::Pasteboard& pasteboard);
    ~ScreenTextService() override;

    void copyTextFromScreen();

    bool isPermitted() const { return m_isPermitted; }
    bool isWorking() const { return m_isWorking; }
    const std::optional<QString>& lastResult() const { return m_lastResult; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    // A grant reaches a running X11 session at once: never set here.
    bool needsRelaunch() const { return false; }

signals:
    void changed();
    // A request has ended with what its outcome says: the text copied
    // (`copiedSentence`) or why not; nothing after a cancel.
    void said(const QString& sentence, bool failed);

private:
    struct Outcome;
    void finish(const Outcome& outcome);

    ScreenCapture& m_capture;
    Platform::PermissionProbe& m_permissions;
    Platform::Pasteboard& m_pasteboard;
    bool m_isPermitted = false;
    bool m_isWorking = false;
    std::optional<QString> m_lastResult;
    std::optional<QString> m_lastError;
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::ScreenText
