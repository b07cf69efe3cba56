#pragma once

#include "Shell/Palette/SelectionOutcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace Platform {
class FileManager;
class Pasteboard;
}

namespace Features::Palette {

// What is selected in the app in front, read once per press of the
// act-on-selection shortcut; it only reads. Selected text is the desktop's
// PRIMARY selection (password fields do not offer theirs); the file
// manager's selection is asked of Platform::FileManager. Blocking: call it
// off the GUI thread. Selections are never logged.
class SelectionReader {
public:
    using Exists = std::function<bool(const QString& path)>;

    SelectionReader(Platform::Pasteboard& selectedText, Platform::FileManager& fileManager,
                    std::function<bool()> isTrusted = [] { return true; });

    // `fileManagerInFront` is asked on the GUI thread before the read.
    Shell::SelectionOutcome read(bool fileManagerInFront);
    std::optional<QString> selectedText();
    // What selected text stands for: a web address alone, else the text (cut
    // to the target's limit); nothing when only white space is selected.
    static std::optional<Shell::SelectionTarget> target(const QString& text);
    Shell::SelectionOutcome fileManagerSelection();
    // Absolute paths that still exist, in order, as file URLs.
    static QList<QUrl> paths(const QStringList& reported, const Exists& exists);

private:
    Platform::Pasteboard& m_selectedText;
    Platform::FileManager& m_fileManager;
    std::function<bool()> m_isTrusted;
};

} // namespace Features::Palette
