#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

#include <functional>

namespace Platform {
class Pasteboard;
}

namespace Features::Palette {

// The verbs of every row that stands for a file (Command-K), the same
// whichever row offers them, and the reveal that such rows run on
// Command-Return. Building them touches no disk; each verb keeps its own
// copy of the path.
class FileVerbs {
public:
    using PathAction = std::function<void(const QString& path)>;
    // What the verbs do, given by the palette's services.
    struct Actions {
        PathAction open;      // in the type's default application, never run
        PathAction reveal;    // selected in a file manager window
        PathAction quickLook;
        PathAction openWith;  // in an application the person picks
    };

    FileVerbs(Actions actions, Platform::Pasteboard& pasteboard);

    QList<Shell::ActionAlternate> verbs(const QString& path) const;
    Shell::ActionAlternate reveal(const QString& path) const;
    void open(const QString& path) const { m_actions.open(path); }

private:
    Actions m_actions;
    Platform::Pasteboard& m_pasteboard;
};

} // namespace Features::Palette
