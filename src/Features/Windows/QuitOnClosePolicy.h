#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace Features::Windows {

// Which apps quit when their last window closes: only the listed ones, or
// every app but them. Apps are named by desktop-file id.
struct QuitOnClosePolicy {
    enum class Mode { only, allExcept };

    Mode mode = Mode::only;
    QSet<QString> apps;

    // "allExcept" gives `allExcept`; anything else, none included, `only`.
    static Mode modeNamed(const QString& name);
    static QString nameOf(Mode mode);
    // The desktop's own parts, never quit: file managers that draw the
    // desktop, panels and desktop shells.
    static const QSet<QString>& neverQuit();

    bool covers(const std::optional<QString>& identifier, bool isRegular, const std::optional<QString>& own) const;

    bool operator==(const QuitOnClosePolicy&) const = default;
};

} // namespace Features::Windows
