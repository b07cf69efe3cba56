#pragma once

#include "Shell/Palette/SelectionOutcome.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace Platform {
class AccessibleSelection;
class FileManager;
class Pasteboard;
class SecureInput;
}

namespace Features::Palette {

// What is selected in the app in front, read once per press of the
// act-on-selection shortcut; it only reads. Selected text is asked of the
// app's focused element over accessibility; a password field yields
// nothing. Only an app that is not on the accessibility bus falls back to
// the desktop's PRIMARY selection, and never while secure input is on. The
// file manager's selection is asked of Platform::FileManager. Blocking:
// call it off the GUI thread. Selections are never logged.
class SelectionReader {
public:
    using Exists = std::function<bool(const QString& path)>;

    SelectionReader(Platform::AccessibleSelection& accessible, Platform::Pasteboard& primary,
                    const Platform::SecureInput& secureInput, Platform::FileManager& fileManager,
                    std::function<bool()> isTrusted = [] { return true; });

    // `processId` is the app in front's; `fileManagerInFront` is asked on
    // the GUI thread before the read.
    Shell::SelectionOutcome read(std::optional<qint64> processId, bool fileManagerInFront);
    std::optional<QString> selectedText(std::optional<qint64> processId);
    // What selected text stands for: a web address alone, else the text (cut
    // to the target's limit); nothing when only white space is selected.
    static std::optional<Shell::SelectionTarget> target(const QString& text);
    Shell::SelectionOutcome fileManagerSelection();
    // Absolute paths that still exist, in order, as file URLs.
    static QList<QUrl> paths(const QStringList& reported, const Exists& exists);

private:
    Platform::AccessibleSelection& m_accessible;
    Platform::Pasteboard& m_primary;
    const Platform::SecureInput& m_secureInput;
    Platform::FileManager& m_fileManager;
    std::function<bool()> m_isTrusted;
};

} // namespace Features::Palette
