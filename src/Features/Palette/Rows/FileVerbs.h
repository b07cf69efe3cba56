#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Platform {
class Pasteboard;
}

namespace Features::Palette {

// The verbs of every row that stands for files (Command-K), and the rows of
// selected files, the same list whichever place offers them; and the reveal
// that file rows run on Command-Return. Building them touches no disk; each
// verb keeps its own copy of the paths.
class FileVerbs {
public:
    using PathAction = std::function<void(const QString& path)>;
    using PathsAction = std::function<void(const QStringList& paths)>;
    using VerbMaker = std::function<QList<Shell::ActionAlternate>(const QStringList& paths)>;
    // What the verbs do, given by the palette's services.
    struct Actions {
        PathAction open;      // in the type's default application, never run
        PathAction reveal;    // selected in a file manager window
        PathAction quickLook;
        PathAction openWith;  // in an application the person picks
        // Every path selected in one file manager window; the first alone when empty.
        PathsAction revealAll = {};
    };
    // What other features and the palette's file work lend; a verb whose
    // hook is empty is left out.
    struct Hooks {
        PathsAction addToShelf = {};
        // The chosen terminal's name for the title, and opening it in a folder.
        std::function<QString()> terminalName = {};
        PathAction openTerminalIn = {};
        PathsAction moveTo = {};
        PathsAction copyTo = {};
        PathsAction share = {};
        PathsAction compress = {};
        PathsAction getInfo = {};
        // The further verbs of PDF files and of pictures, last.
        VerbMaker pdfVerbs = {};
        VerbMaker wallpaperVerbs = {};
    };

    FileVerbs(Actions actions, Platform::Pasteboard& pasteboard);

    void setHooks(Hooks hooks);

    // One file's verbs: the primary ones, then the further ones.
    QList<Shell::ActionAlternate> verbs(const QString& path) const;
    // Open, reveal, preview, open with, copy paths, copy files, shelf, terminal.
    QList<Shell::ActionAlternate> primaryVerbs(const QStringList& paths) const;
    // Move, copy, share, compress, get info, then the PDF and picture verbs.
    QList<Shell::ActionAlternate> moreVerbs(const QStringList& paths) const;
    Shell::ActionAlternate reveal(const QString& path) const;
    void open(const QString& path) const { m_actions.open(path); }

    // The folder a terminal opens in: the path when it is a folder, else the folder holding it.
    static QString terminalFolder(const QString& path, bool isFolder);

private:
    Actions m_actions;
    Hooks m_hooks;
    Platform::Pasteboard& m_pasteboard;
};

} // namespace Features::Palette
