#include "Features/Palette/Rows/FileVerbs.h"

#include "Platform/Clipboard/Pasteboard.h"

#include <QFileInfo>

namespace Features::Palette {

namespace {

Shell::ActionAlternate fileVerbAlternate(const QString& title, const char* symbol, std::function<void()> run)
{
    return {title, QString::fromLatin1(symbol), std::move(run)};
}

QString fileVerbCount(const QStringList& paths)
{
    if (paths.size() == 1)
        return u'\u201C' + QFileInfo(paths.first()).fileName() + u'\u201D';
    return QString::number(paths.size()) + QStringLiteral(" items");
}

} // namespace

FileVerbs::FileVerbs(Actions actions, Platform::Pasteboard& pasteboard)
    : m_actions(std::move(actions))
    , m_pasteboard(pasteboard)
{
}

void FileVerbs::setHooks(Hooks hooks)
{
    m_hooks = std::move(hooks);
}

QList<Shell::ActionAlternate> FileVerbs::verbs(const QString& path) const
{
    const QStringList paths{path};
    return primaryVerbs(paths) + moreVerbs(paths);
}

QList<Shell::ActionAlternate> FileVerbs::primaryVerbs(const QStringList& paths) const
{
    Platform::Pasteboard* pasteboard = &m_pasteboard;
    const bool one = paths.size() < 2;
    const QString first = paths.value(0);
    QList<Shell::ActionAlternate> verbs{
        fileVerbAlternate(QStringLiteral("Open"), "arrow.up.forward.app",
                          [open = m_actions.open, paths] {
                              for (const QString& path : paths)
                                  open(path);
                          }),
        fileVerbAlternate(QStringLiteral("Reveal in the file manager"), "folder",
                          [reveal = m_actions.reveal, all = m_actions.revealAll, paths] {
                              if (paths.size() > 1 && all)
                                  all(paths);
                              else if (!paths.isEmpty())
                                  reveal(paths.first());
                          }),
        fileVerbAlternate(one ? QStringLiteral("Preview") : QStringLiteral("Preview the First"), "eye",
                          [look = m_actions.quickLook, first] {
                              if (!first.isEmpty())
                                  look(first);
                          }),
        fileVerbAlternate(QStringLiteral("Open With…"), "square.grid.2x2",
                          [with = m_actions.openWith, first] {
                              if (!first.isEmpty())
                                  with(first);
                          }),
        fileVerbAlternate(one ? QStringLiteral("Copy Path") : QStringLiteral("Copy Paths"), "doc.on.doc",
                          [pasteboard, paths] { pasteboard->writeText(paths.join(u'\n')); }),
        fileVerbAlternate(one ? QStringLiteral("Copy File") : QStringLiteral("Copy Files"), "doc.on.clipboard",
                          [pasteboard, paths] { pasteboard->writeFiles(paths); }),
    };
    if (m_hooks.addToShelf)
        verbs.append(fileVerbAlternate(QStringLiteral("Add to Shelf"), "tray.and.arrow.down",
                                       [add = m_hooks.addToShelf, paths] { add(paths); }));
    if (m_hooks.openTerminalIn && m_hooks.terminalName)
        verbs.append(fileVerbAlternate(QStringLiteral("Open in ") + m_hooks.terminalName(), "terminal",
                                       [openIn = m_hooks.openTerminalIn, first] {
                                           if (!first.isEmpty())
                                               openIn(terminalFolder(first, QFileInfo(first).isDir()));
                                       }));
    return verbs;
}

QList<Shell::ActionAlternate> FileVerbs::moreVerbs(const QStringList& paths) const
{
    QList<Shell::ActionAlternate> verbs;
    const auto add = [&verbs, &paths](const PathsAction& action, const QString& title, const char* symbol) {
        if (action)
            verbs.append(fileVerbAlternate(title, symbol, [action, paths] { action(paths); }));
    };
    add(m_hooks.moveTo, QStringLiteral("Move To…"), "folder.badge.gearshape");
    add(m_hooks.copyTo, QStringLiteral("Copy To…"), "plus.rectangle.on.folder");
    add(m_hooks.share, QStringLiteral("Share…"), "square.and.arrow.up");
    add(m_hooks.compress, QStringLiteral("Compress ") + fileVerbCount(paths), "doc.zipper");
    add(m_hooks.getInfo, QStringLiteral("Get Info"), "info.circle");
    if (m_hooks.pdfVerbs)
        verbs += m_hooks.pdfVerbs(paths);
    if (m_hooks.wallpaperVerbs)
        verbs += m_hooks.wallpaperVerbs(paths);
    return verbs;
}

Shell::ActionAlternate FileVerbs::reveal(const QString& path) const
{
    return fileVerbAlternate(QStringLiteral("Reveal in the file manager"), "arrow.right.circle",
                    [reveal = m_actions.reveal, path] { reveal(path); });
}

QString FileVerbs::terminalFolder(const QString& path, bool isFolder)
{
    return isFolder ? path : QFileInfo(path).absolutePath();
}

} // namespace Features::Palette
