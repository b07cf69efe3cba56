#pragma once

#include "Platform/Applications/RunningApplication.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Palette {

// A search-only row per running application that asks it to quit, then one
// that asks every other application: all but the one in front, the file
// manager and this program. Panels, docks and the desktop are never asked.
// The processes of one application (by its id, else its name) are one
// application, whose row closes all their windows.
class QuitRows {
public:
    struct Inputs {
        QList<Platform::RunningApplication> running;
        // The application in front when the palette opened.
        std::optional<QString> frontID = {};
        std::optional<QString> frontName = {};
        QString ownID = {};
        qint32 ownPid = 0;
        std::optional<QString> fileManagerID = {};
    };
    // Asks the window manager to close these windows.
    using Close = std::function<void(const QList<quint64>& windows)>;

    static QList<Shell::Action> build(const Inputs& inputs, const Close& close);

    // The running applications a row may quit, in the desktop's order, each
    // process of an application folded into its first.
    static QList<Platform::RunningApplication> candidates(const Inputs& inputs);
    // Those the last row asks to quit.
    static QList<Platform::RunningApplication> others(const Inputs& inputs);

private:
    static Shell::Action applicationRow(const Platform::RunningApplication& app, const Inputs& inputs, const Close& close);
    static Shell::Action othersRow(const Inputs& inputs, const Close& close);
};

} // namespace Features::Palette
