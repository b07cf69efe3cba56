#include "Features/RecentFiles/UI/DownloadsInProgressCard.h"

#include "Features/RecentFiles/DownloadProgressTexts.h"
#include "Features/RecentFiles/DownloadsMonitor.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/DraggableRow.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelSectionTitle.h"
#include "UI/Panel/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Features::RecentFiles {

namespace {

UI::DraggableRow* downloadRow(const DownloadProgressItem& item, const std::function<void(const QString&)>& reveal)
{
    UI::DraggableRow::Actions actions;
    const QString shown = DownloadProgressTexts::revealedPath(item);
    actions.clicked = [reveal, shown] {
        if (reveal)
            reveal(shown);
    };
    // A download in progress offers nothing to drop.
    if (item.finishedFile) {
        actions.dragData = [file = *item.finishedFile] {
            auto* data = new QMimeData;
            data->setUrls({QUrl::fromLocalFile(file)});
            return data;
        };
    }
    auto* row = new UI::DraggableRow(actions);
    row->setToolTip(item.id);
    row->setAccessibleName(item.name);
    row->setAccessibleDescription(QStringLiteral("Shows it in the file manager"));
    const UI::PanelColours colours = UI::PanelColours::from(row->palette());
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(8);
    auto* state = item.isFinished() ? UI::PanelStyle::symbol(QStringLiteral("checkmark.circle.fill"), UI::PanelStyle::green(), 16)
                                    : UI::PanelStyle::symbol(QStringLiteral("arrow.down.circle"), colours.accent, 16);
    state->setFixedWidth(22);
    line->addWidget(state);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = new UI::ElidedLabel(item.name);
    UI::TextStyle::setPixelSize(name, 12);
    texts->addWidget(name);
    texts->addWidget(UI::PanelStyle::label(DownloadProgressTexts::detail(item), 10, colours.secondary));
    line->addLayout(texts, 1);
    return row;
}

} // namespace

DownloadsInProgressCard::DownloadsInProgressCard(DownloadsMonitor& monitor, Ways ways, QWidget* parent)
    : QWidget(parent)
    , m_monitor(monitor)
    , m_ways(std::move(ways))
    , m_folders(new QToolButton)
    , m_list(new QVBoxLayout)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->addWidget(new UI::PanelSectionTitle(QStringLiteral("Downloading")), 1);
    m_folders->setIcon(UI::Symbols::icon(QStringLiteral("folder.badge.gearshape")));
    m_folders->setAutoRaise(true);
    m_folders->setPopupMode(QToolButton::InstantPopup);
    m_folders->setToolTip(QStringLiteral("Also watch another folder for downloads"));
    m_folders->setAccessibleName(QStringLiteral("Download folders"));
    auto* menu = new QMenu(m_folders);
    connect(menu, &QMenu::aboutToShow, this, &DownloadsInProgressCard::fillFolderMenu);
    m_folders->setMenu(menu);
    header->addWidget(m_folders);
    column->addLayout(header);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    column->addLayout(m_list);
    connect(&m_monitor, &DownloadsMonitor::itemsChanged, this, &DownloadsInProgressCard::showItems);
    fillFolderMenu();
    showItems();
}

QStringList DownloadsInProgressCard::folderMenuItems() const
{
    QStringList items;
    for (const QAction* action : m_folders->menu()->actions())
        items.append(action->text());
    return items;
}

void DownloadsInProgressCard::fillFolderMenu()
{
    QMenu* menu = m_folders->menu();
    menu->clear();
    menu->addAction(QStringLiteral("Choose Another Folder…"), this, &DownloadsInProgressCard::chooseFolder);
    if (m_ways.extraFolder && m_ways.extraFolder())
        menu->addAction(QStringLiteral("Watch Downloads Only"), this, &DownloadsInProgressCard::watchDownloadsOnly);
}

void DownloadsInProgressCard::chooseFolder()
{
    const QString folder = m_ways.chooseFolder ? m_ways.chooseFolder() : QString();
    if (folder.isEmpty())
        return;
    if (m_ways.setExtraFolder)
        m_ways.setExtraFolder(folder);
    fillFolderMenu();
    m_monitor.poll();
}

void DownloadsInProgressCard::watchDownloadsOnly()
{
    if (m_ways.setExtraFolder)
        m_ways.setExtraFolder(std::nullopt);
    fillFolderMenu();
}

void DownloadsInProgressCard::showItems()
{
    for (UI::DraggableRow* row : std::as_const(m_rows)) {
        m_list->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (const DownloadProgressItem& item : m_monitor.items()) {
        UI::DraggableRow* row = downloadRow(item, m_ways.reveal);
        m_list->addWidget(row);
        m_rows.append(row);
    }
}

} // namespace Features::RecentFiles
