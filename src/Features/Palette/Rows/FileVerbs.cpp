#include "Features/Palette/Rows/FileVerbs.h"

#include "Base/Text/PlatformWording.h"
#include "Platform/Clipboard/Pasteboard.h"

namespace Features::Palette {

namespace {

ActionAlternate fileVerb(const QString& title, const char* symbol, std::function<void()> run)
{
    return {Base::PlatformWording::text(title), QString::fromLatin1(symbol), std::move(run)};
}

} // namespace

FileVerbs::FileVerbs(Actions actions, Platform::Pasteboard& pasteboard)
    : m_actions(std::move(actions))
    , m_pasteboard(pasteboard)
{
}

QList<ActionAlternate> FileVerbs::verbs(const QString& path) const
{
    Platform::Pasteboard* pasteboard = &m_pasteboard;
    return {
        fileVerb(QStringLiteral("Open"), "arrow.up.forward.app", [open = m_actions.open, path] { open(path); }),
        fileVerb(QStringLiteral("Reveal in Finder"), "folder", [reveal = m_actions.reveal, path] { reveal(path); }),
        fileVerb(QStringLiteral("Quick Look"), "eye", [look = m_actions.quickLook, path] { look(path); }),
        fileVerb(QStringLiteral("Open With…"), "square.grid.2x2", [with = m_actions.openWith, path] { with(path); }),
        fileVerb(QStringLiteral("Copy Path"), "doc.on.doc", [pasteboard, path] { pasteboard->writeText(path); }),
        fileVerb(QStringLiteral("Copy File"), "doc.on.clipboard",
                 [pasteboard, path] { pasteboard->writeFiles({path}); }),
    };
}

ActionAlternate FileVerbs::reveal(const QString& path) const
{
    return fileVerb(QStringLiteral("Reveal in Finder"), "arrow.right.circle",
                    [reveal = m_actions.reveal, path] { reveal(path); });
}

} // namespace Features::Palette
