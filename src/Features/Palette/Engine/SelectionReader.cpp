#include "Features/Palette/Engine/SelectionReader.h"

#include "Base/Text/PlatformWording.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/FileManager.h"

#include <QFileInfo>

namespace Features::Palette {

SelectionReader::SelectionReader(Platform::Pasteboard& selectedText, Platform::FileManager& fileManager,
                                 std::function<bool()> isTrusted)
    : m_selectedText(selectedText)
    , m_fileManager(fileManager)
    , m_isTrusted(std::move(isTrusted))
{
}

SelectionOutcome SelectionReader::read(bool fileManagerInFront)
{
    const bool trusted = m_isTrusted();
    if (trusted) {
        if (const auto text = selectedText()) {
            if (const auto target = SelectionTarget::from(*text))
                return SelectionOutcome::found(*target);
        }
    }
    if (fileManagerInFront)
        return fileManagerSelection();
    return SelectionOutcome::of(trusted ? SelectionOutcome::Kind::nothingSelected
                                        : SelectionOutcome::Kind::needsAccessibility);
}

std::optional<QString> SelectionReader::selectedText()
{
    std::optional<QString> text = m_selectedText.text();
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

SelectionOutcome SelectionReader::fileManagerSelection()
{
    const Platform::FileManagerSelection selection = m_fileManager.selection();
    using Kind = Platform::FileManagerSelection::Kind;
    switch (selection.kind) {
    case Kind::files: {
        const QList<QUrl> files = paths(selection.paths, [](const QString& path) { return QFileInfo::exists(path); });
        return files.isEmpty() ? SelectionOutcome::of(SelectionOutcome::Kind::nothingSelected)
                               : SelectionOutcome::found(SelectionTarget::ofFiles(files));
    }
    case Kind::nothingSelected:
    case Kind::text:
    case Kind::link:
        return SelectionOutcome::of(SelectionOutcome::Kind::nothingSelected);
    case Kind::needsPermission:
        return SelectionOutcome::of(SelectionOutcome::Kind::needsFinderPermission);
    case Kind::failed:
        break;
    }
    // Where the file manager cannot tell, its own sentence says so.
    return SelectionOutcome::failed(
        m_fileManager.unavailableReason().value_or(Base::PlatformWording::text(QStringLiteral("Could not ask Finder"))));
}

QList<QUrl> SelectionReader::paths(const QStringList& reported, const Exists& exists)
{
    QList<QUrl> urls;
    for (const QString& path : reported) {
        if (path.startsWith(QLatin1Char('/')) && exists(path))
            urls.append(QUrl::fromLocalFile(path));
    }
    return urls;
}

} // namespace Features::Palette
