#include "Features/Palette/Engine/SelectionReader.h"

#include "Base/Text/Graphemes.h"
#include "Shell/Palette/CommandParser.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/Accessibility/AccessibleSelection.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Platform/Input/SecureInput.h"

#include <QFileInfo>

namespace Features::Palette {

SelectionReader::SelectionReader(Platform::AccessibleSelection& accessible, Platform::Pasteboard& primary,
                                 const Platform::SecureInput& secureInput, Platform::FileManager& fileManager,
                                 std::function<bool()> isTrusted)
    : m_accessible(accessible)
    , m_primary(primary)
    , m_secureInput(secureInput)
    , m_fileManager(fileManager)
    , m_isTrusted(std::move(isTrusted))
{
}

Shell::SelectionOutcome SelectionReader::read(std::optional<qint64> processId, bool fileManagerInFront)
{
    const bool trusted = m_isTrusted();
    if (trusted) {
        if (const auto text = selectedText(processId)) {
            if (const auto found = target(*text))
                return Shell::SelectionOutcome::found(*found);
        }
    }
    if (fileManagerInFront)
        return fileManagerSelection();
    return Shell::SelectionOutcome::of(trusted ? Shell::SelectionOutcome::Kind::nothingSelected
                                        : Shell::SelectionOutcome::Kind::needsAccessibility);
}

std::optional<Shell::SelectionTarget> SelectionReader::target(const QString& text)
{
    const QString cut = Base::Graphemes::first(text, Shell::SelectionTarget::textLimit);
    const QString trimmed = cut.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (const auto url = Shell::CommandParser::url(trimmed))
        return Shell::SelectionTarget::ofLink(*url, trimmed);
    return Shell::SelectionTarget::ofText(cut);
}

std::optional<QString> SelectionReader::selectedText(std::optional<qint64> processId)
{
    if (processId) {
        using Kind = Platform::AccessibleSelectionReading::Kind;
        const Platform::AccessibleSelectionReading reading =
            m_accessible.read(*processId, int(Shell::SelectionTarget::textLimit));
        switch (reading.kind) {
        case Kind::text: return reading.text;
        case Kind::nothingSelected:
        case Kind::passwordField: return std::nullopt;
        case Kind::notExposed: break;
        }
    }
    // PRIMARY only for an app that says nothing over accessibility, and
    // never while a password field is known to hold the keyboard.
    if (m_secureInput.isEnabled())
        return std::nullopt;
    std::optional<QString> text = m_primary.text();
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

Shell::SelectionOutcome SelectionReader::fileManagerSelection()
{
    const Platform::FileManagerSelection selection = m_fileManager.selection();
    using Kind = Platform::FileManagerSelection::Kind;
    switch (selection.kind) {
    case Kind::files: {
        const QList<QUrl> files = paths(selection.paths, [](const QString& path) { return QFileInfo::exists(path); });
        return files.isEmpty() ? Shell::SelectionOutcome::of(Shell::SelectionOutcome::Kind::nothingSelected)
                               : Shell::SelectionOutcome::found(Shell::SelectionTarget::ofFiles(files));
    }
    case Kind::nothingSelected:
    case Kind::text:
    case Kind::link:
        return Shell::SelectionOutcome::of(Shell::SelectionOutcome::Kind::nothingSelected);
    case Kind::needsPermission:
        return Shell::SelectionOutcome::of(Shell::SelectionOutcome::Kind::needsFileManagerPermission);
    case Kind::failed:
        break;
    }
    // Where the file manager cannot tell, its own sentence says so.
    return Shell::SelectionOutcome::failed(
        m_fileManager.unavailableReason().value_or(QStringLiteral("Could not ask the file manager")));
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
