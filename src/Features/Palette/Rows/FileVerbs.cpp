#include "Features/Palette/Rows/FileVerbs.h"

#include "Platform/Clipboard/Pasteboard.h"

namespace Features::Palette {

namespace {

Shell::ActionAlternate fileVerbAlternate(const QString& title, const char* symbol, std::function<void()> run)
{
    return {title, QString::fromLatin1(symbol), std::move(run)};
}

} // namespace

FileVerbs::FileVerbs(Actions actions, Platform::Pasteboard& pasteboard)
    : m_actions(std::move(actions))
    , m_pasteboard(pasteboard)
{
}

QList<Shell::ActionAlternate> FileVerbs::verbs(const QString& path) const
{
    Platform::Pasteboard* pasteboard = &m_pasteboard;
    return {
        fileVerbAlternate(QStringLiteral("Open"), "arrow.up.forward.app", [open = m_actions.open, path] { open(path); }),
        fileVerbAlternate(QStringLiteral("Reveal in the file manager"), "folder", [reveal = m_actions.reveal, path] { reveal(path); }),
        fileVerbAlternate(QStringLiteral("Preview"), "eye", [look = m_actions.quickLook, path] { look(path); }),
        fileVerbAlternate(QStringLiteral("Open With…"), "square.grid.2x2", [with = m_actions.openWith, path] { with(path); }),
        fileVerbAlternate(QStringLiteral("Copy Path"), "doc.on.doc", [pasteboard, path] { pasteboard->writeText(path); }),
        fileVerbAlternate(QStringLiteral("Copy File"), "doc.on.clipboard",
                 [pasteboard, path] { pasteboard->writeFiles({path}); }),
    };
}

Shell::ActionAlternate FileVerbs::reveal(const QString& path) const
{
    return fileVerbAlternate(QStringLiteral("Reveal in the file manager"), "arrow.right.circle",
                    [reveal = m_actions.reveal, path] { reveal(path); });
}

} // namespace Features::Palette
