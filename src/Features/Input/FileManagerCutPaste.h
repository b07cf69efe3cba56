#pragma once

#include "Core/InputTap/InputEvent.h"

#include <QStringList>

#include <optional>

namespace Features::Input {

enum class FileManagerCutPasteIntent { cut, paste, cancel };

// What the keyboard would ask of a file manager that moved files with
// Ctrl+X and Ctrl+V. No file manager here shares its selection, so nothing
// installs it; the rules stay as the values they are.
namespace FileManagerCutPaste {

// Only a first key-down while the file manager is in front has an intent:
// Esc cancels marks; with exactly Ctrl, X cuts, C cancels marks, V pastes
// them.
std::optional<FileManagerCutPasteIntent> intent(const Core::InputEvent& event, bool hasMarks,
                                                const QString& fileManager);
// The paths that do not already lie directly in `folder`, in order.
QStringList itemsToMove(const QStringList& paths, const QString& folder);

} // namespace FileManagerCutPaste

} // namespace Features::Input
