#include "Features/ScreenText/UI/RecentCapturesMenu.h"

#include "Features/RecentFiles/RecentFile.h"

#include <QMenu>

namespace Features::ScreenText {

void RecentCapturesMenu::fill(QMenu& menu, const QList<RecentCaptures::Capture>& captures, const QDateTime& now,
                              const std::function<void(const QString&)>& open, const std::function<void()>& showAll)
{
    menu.setTitle(QStringLiteral("Recent Captures"));
    if (captures.isEmpty())
        menu.addAction(QStringLiteral("None yet"))->setEnabled(false);
    for (const RecentCaptures::Capture& capture : captures.first(std::min<qsizetype>(shown, captures.size()))) {
        const QString title = RecentCaptures::rawValue(capture.kind) + QStringLiteral(", ")
            + RecentFiles::RecentFile::ago(capture.modifiedAt, now);
        QAction* action = menu.addAction(title);
        action->setData(capture.path);
        const QString path = capture.path;
        QObject::connect(action, &QAction::triggered, &menu, [open, path] { open(path); });
    }
    menu.addSeparator();
    QObject::connect(menu.addAction(QStringLiteral("Show All in the Palette")), &QAction::triggered, &menu,
                     [showAll] { showAll(); });
}

} // namespace Features::ScreenText
