#pragma once

#include <QObject>
#include <QStringList>

namespace Platform {

// Keeps one small window of ours above every other window, on every desktop,
// full-screen ones included, out of the window manager's hands; and tells
// when another window was activated or the desktop changed, after which the
// window is raised again. GUI thread.
class PillStacking : public QObject {
    Q_OBJECT
public:
    // What joining came to, as the server's stacking shows it.
    enum class Join { refused, notOnTop, onTop };

    using QObject::QObject;

    // What this session lacks for it: "X11" without an X11 display; empty
    // where it can be done.
    virtual QStringList missingSymbols() = 0;
    // Makes the window override-redirect and raises it; whether it then
    // stands above every other window.
    virtual Join join(quint64 window) = 0;
    virtual void raise(quint64 window) = 0;
    // Starts or stops following activations and desktop changes.
    virtual void follow(bool on) = 0;

signals:
    void activationChanged();
    void desktopChanged();
};

} // namespace Platform
