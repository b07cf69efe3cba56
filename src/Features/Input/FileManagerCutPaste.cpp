#include "Features/Input/FileManagerCutPaste.h"

#include "Features/Input/KeyCodes.h"

#include <QDir>
#include <QFileInfo>

namespace Features::Input {

namespace {

constexpr int64_t keyX = 7;
constexpr int64_t keyC = 8;
constexpr int64_t keyV = 9;

} // namespace

std::optional<FileManagerCutPasteIntent> FileManagerCutPaste::intent(const Core::InputEvent& event, bool hasMarks,
                                                                     const QString& fileManager)
{
    if (event.kind != Core::InputEventKind::keyDown || event.isAutorepeat || event.frontmostDesktopID != fileManager)
        return std::nullopt;
    const std::optional<FileManagerCutPasteIntent> cancel
        = hasMarks ? std::optional(FileManagerCutPasteIntent::cancel) : std::nullopt;
    if (event.keyCode == KeyCodes::escape)
        return cancel;
    if ((event.flags & KeyCodes::chordMask) != ModifierFlags::control)
        return std::nullopt;
    switch (event.keyCode) {
    case keyX: return FileManagerCutPasteIntent::cut;
    case keyC: return cancel;
    case keyV: return hasMarks ? std::optional(FileManagerCutPasteIntent::paste) : std::nullopt;
    default: return std::nullopt;
    }
}

QStringList FileManagerCutPaste::itemsToMove(const QStringList& paths, const QString& folder)
{
    const QString destination = QDir::cleanPath(folder);
    QStringList kept;
    for (const QString& path : paths)
        if (QFileInfo(QDir::cleanPath(path)).path() != destination)
            kept.append(path);
    return kept;
}

} // namespace Features::Input
