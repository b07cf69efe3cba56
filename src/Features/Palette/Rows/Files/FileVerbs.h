#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Platform {
class Pasteboard;
}

namespace Shell {
class Contributions;
}

namespace Features::Palette {

// The verbs of every row that stands for files (Ctrl+K), and the rows of
// selected files: the one list every feature contributes to
// (Shell::Contributions::FileVerbs), the palette's own at the open and file
// work slots; and the reveal that file rows run on Ctrl+Return. Building
// them touches no disk; each verb keeps its own copy of the paths.
class FileVerbs {
public:
    using PathAction = std::function<void(const QString& path)>;
    using PathsAction = std::function<void(const QStringList& paths)>;
    // What the verbs do, given by the palette's services.
    struct Actions {
        PathAction open;      // in the type's default application, never run
        PathAction reveal;    // selected in a file manager window
        PathAction quickLook;
        PathAction openWith;  // in an application the person picks
        // Every path selected in one file manager window; the first alone when empty.
        PathsAction revealAll = {};
    };
    // The palette's heavier file work; a verb whose action is empty is left out.
    struct FileWork {
        PathsAction moveTo = {};
        PathsAction copyTo = {};
        PathsAction share = {};
        PathsAction compress = {};
        PathsAction getInfo = {};
    };

    FileVerbs(Actions actions, FileWork work, Platform::Pasteboard& pasteboard, const Shell::Contributions& all);

    // Adds the palette's own verbs, which live as long as this, at their slots.
    void contribute(Shell::Contributions& contributions) const;

    // Every verb for one file, or for files chosen together.
    QList<Shell::ActionAlternate> verbs(const QString& path) const;
    QList<Shell::ActionAlternate> verbs(const QStringList& paths) const;
    // Open, reveal, preview, open with, copy paths, copy files.
    QList<Shell::ActionAlternate> openVerbs(const QStringList& paths) const;
    // Move, copy, share, compress, get info.
    QList<Shell::ActionAlternate> fileWorkVerbs(const QStringList& paths) const;
    Shell::ActionAlternate reveal(const QString& path) const;
    void open(const QString& path) const { m_actions.open(path); }

private:
    Actions m_actions;
    FileWork m_work;
    Platform::Pasteboard& m_pasteboard;
    const Shell::Contributions& m_all;
};

} // namespace Features::Palette
