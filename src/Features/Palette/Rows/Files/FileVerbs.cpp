#include "Features/Palette/Rows/Files/FileVerbs.h"

#include "Platform/Clipboard/Pasteboard.h"
#include "Shell/Contributions.h"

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

FileVerbs::FileVerbs(Actions actions, FileWork work, Platform::Pasteboard& pasteboard, const Shell::Contributions& all)
    : m_actions(std::move(actions))
    , m_work(std::move(work))
    , m_pasteboard(pasteboard)
    , m_all(all)
{
}

void FileVerbs::contribute(Shell::Contributions& contributions) const
{
    contributions.add(Shell::Contributions::FileVerbs{
        Shell::FileVerbSlot::open, [this](const QStringList& paths) { return openVerbs(paths); }});
    contributions.add(Shell::Contributions::FileVerbs{
        Shell::FileVerbSlot::fileWork, [this](const QStringList& paths) { return fileWorkVerbs(paths); }});
}

QList<Shell::ActionAlternate> FileVerbs::verbs(const QString& path) const
{
    return verbs(QStringList{path});
}

QList<Shell::ActionAlternate> FileVerbs::verbs(const QStringList& paths) const
{
    return m_all.fileVerbs(paths);
}

QList<Shell::ActionAlternate> FileVerbs::openVerbs(const QStringList& paths) const
{
    Platform::Pasteboard* pasteboard = &m_pasteboard;
    const bool one = paths.size() < 2;
    const QString first = paths.value(0);
    return {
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
}

QList<Shell::ActionAlternate> FileVerbs::fileWorkVerbs(const QStringList& paths) const
{
    QList<Shell::ActionAlternate> verbs;
    const auto add = [&verbs, &paths](const PathsAction& action, const QString& title, const char* symbol,
                                      QStringList keywords) {
        if (action) {
            Shell::ActionAlternate verb = fileVerbAlternate(title, symbol, [action, paths] { action(paths); });
            verb.keywords = std::move(keywords);
            verbs.append(std::move(verb));
        }
    };
    add(m_work.moveTo, QStringLiteral("Move To…"), "folder.badge.gearshape", {QStringLiteral("mv"), QStringLiteral("relocate")});
    add(m_work.copyTo, QStringLiteral("Copy To…"), "plus.rectangle.on.folder", {QStringLiteral("cp"), QStringLiteral("duplicate")});
    add(m_work.share, QStringLiteral("Share…"), "square.and.arrow.up",
        {QStringLiteral("airdrop"), QStringLiteral("mail"), QStringLiteral("messages"), QStringLiteral("send")});
    add(m_work.compress, QStringLiteral("Compress ") + fileVerbCount(paths), "doc.zipper",
        {QStringLiteral("zip"), QStringLiteral("archive")});
    add(m_work.getInfo, QStringLiteral("Get Info"), "info.circle",
        {QStringLiteral("info"), QStringLiteral("details"), QStringLiteral("size"), QStringLiteral("inspector")});
    return verbs;
}

Shell::ActionAlternate FileVerbs::reveal(const QString& path) const
{
    return fileVerbAlternate(QStringLiteral("Reveal in the file manager"), "arrow.right.circle",
                    [reveal = m_actions.reveal, path] { reveal(path); });
}

} // namespace Features::Palette
