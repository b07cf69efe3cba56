#pragma once

#include "Platform/Desktop/Windows/FrontAppSnapshot.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Platform {

// Which application is in front, and its window. Read and signalled on the
// GUI thread.
class FrontmostApplication : public QObject {
    Q_OBJECT
public:
    using Window = quint64;

    using QObject::QObject;
    // The application's identifier, none when nothing is in front or it has
    // no identifier.
    virtual std::optional<QString> identifier() const = 0;
    // Its name as the person knows it.
    virtual std::optional<QString> name() const { return std::nullopt; }
    // Whether its desktop entry calls it a terminal emulator.
    virtual bool isTerminalEmulator() const { return false; }
    // The process that owns the window in front; none when it does not say.
    virtual std::optional<qint64> processId() const { return std::nullopt; }
    // The window in front, to bring back later; none when there is none.
    virtual std::optional<Window> activeWindow() const { return std::nullopt; }
    // Asks the desktop to bring a remembered window forward; false when it
    // could not even ask.
    virtual bool activate(Window) { return false; }
    // Whether that window is still the one in front.
    virtual bool isActive(Window window) const { return activeWindow() == window; }

    // What is in front now; nothing when neither a window nor an identifier
    // is known, or when it is the application whose identifier is `own`.
    std::optional<FrontAppSnapshot> snapshot(const QString& own) const
    {
        FrontAppSnapshot app{activeWindow(), identifier(), name(), processId()};
        if ((!app.window && !app.identifier) || (app.identifier && *app.identifier == own))
            return std::nullopt;
        return app;
    }

signals:
    // Another application came to the front; an empty identifier means none.
    void activated(const QString& identifier);
};

} // namespace Platform
