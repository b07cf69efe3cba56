#include "UI/MainWindow/MainSidebarView.h"

#include "Shell/MainWindow/MainWindowNavigation.h"
#include "UI/Kit/Symbols.h"

#include <QHeaderView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace UI {

namespace {
constexpr int destinationRole = Qt::UserRole + 1;
}

MainSidebarView::MainSidebarView(Shell::MainWindowNavigation& navigation, SettingsOpener openSettings, QWidget* parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_openSettings(std::move(openSettings))
    , m_list(new QTreeWidget(this))
    , m_settingsButton(new QToolButton(this))
{
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(true);
    m_list->setIndentation(12);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    buildGroups();

    m_settingsButton->setText(QStringLiteral("Tessary Settings…"));
    m_settingsButton->setIcon(Symbols::icon(QStringLiteral("gearshape")));
    m_settingsButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_settingsButton->setAutoRaise(true);
    m_settingsButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_settingsButton->setStyleSheet(QStringLiteral("QToolButton { padding: 10px 16px; }"));
    connect(m_settingsButton, &QToolButton::clicked, this, &MainSidebarView::openSettings);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_settingsButton);

    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_syncing || !item || !item->data(0, destinationRole).isValid())
            return; // a change to nothing, or to a group header, is ignored
        m_navigation.setDestination(static_cast<Shell::MainDestination>(item->data(0, destinationRole).toInt()));
    });
    connect(m_list, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!m_syncing)
            m_navigation.setGroupCollapsed(item->text(0), false);
    });
    connect(m_list, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!m_syncing)
            m_navigation.setGroupCollapsed(item->text(0), true);
    });
    connect(&m_navigation, &Shell::MainWindowNavigation::destinationChanged, this, &MainSidebarView::syncSelection);
    connect(&m_navigation, &Shell::MainWindowNavigation::collapsedChanged, this, &MainSidebarView::syncExpansion);
    syncExpansion();
    syncSelection();
}

void MainSidebarView::buildGroups()
{
    for (const Shell::MainDestinationGroup& group : Shell::MainDestinations::groups()) {
        auto* header = new QTreeWidgetItem(m_list, {group.title});
        header->setFlags(Qt::ItemIsEnabled);
        QFont font = header->font(0);
        font.setBold(true);
        header->setFont(0, font);
        for (Shell::MainDestination destination : group.destinations) {
            auto* row = new QTreeWidgetItem(header, {Shell::MainDestinations::title(destination)});
            row->setIcon(0, Symbols::icon(Shell::MainDestinations::symbol(destination)));
            row->setData(0, destinationRole, static_cast<int>(destination));
        }
    }
}

QTreeWidgetItem* MainSidebarView::groupItem(const QString& title) const
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->text(0) == title)
            return m_list->topLevelItem(i);
    }
    return nullptr;
}

QTreeWidgetItem* MainSidebarView::itemFor(Shell::MainDestination destination) const
{
    QTreeWidgetItem* group = groupItem(Shell::MainDestinations::group(destination));
    for (int i = 0; group && i < group->childCount(); ++i) {
        if (group->child(i)->data(0, destinationRole).toInt() == static_cast<int>(destination))
            return group->child(i);
    }
    return nullptr;
}

void MainSidebarView::syncExpansion()
{
    m_syncing = true;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = m_list->topLevelItem(i);
        group->setExpanded(!m_navigation.collapsed().contains(group->text(0)));
    }
    m_syncing = false;
}

void MainSidebarView::syncSelection()
{
    m_syncing = true;
    QTreeWidgetItem* item = itemFor(m_navigation.destination());
    m_list->setCurrentItem(item);
    m_syncing = false;
    m_settingsButton->setToolTip(settingsHelp(m_navigation.destination()));
    // Scroll once the expansion has been laid out.
    QTimer::singleShot(0, this, [this] {
        if (QTreeWidgetItem* current = itemFor(m_navigation.destination()))
            m_list->scrollToItem(current);
    });
}

std::optional<SidebarSettingsTarget> MainSidebarView::settingsTarget(Shell::MainDestination destination)
{
    switch (destination) {
    case Shell::MainDestination::system:
        return SidebarSettingsTarget{QStringLiteral("network"), QStringLiteral("System")};
    case Shell::MainDestination::health:
        return SidebarSettingsTarget{QStringLiteral("alerts"), QStringLiteral("Notifications")};
    case Shell::MainDestination::space:
    case Shell::MainDestination::storage:
    case Shell::MainDestination::duplicates:
    case Shell::MainDestination::applications:
    case Shell::MainDestination::find:
    case Shell::MainDestination::compress:
    case Shell::MainDestination::activity:
        return SidebarSettingsTarget{QStringLiteral("disks"), QStringLiteral("Files and Disks")};
    case Shell::MainDestination::snippets:
        return SidebarSettingsTarget{QStringLiteral("snippets"), QStringLiteral("Snippets")};
    default:
        return std::nullopt;
    }
}

QString MainSidebarView::settingsHelp(Shell::MainDestination destination)
{
    const auto target = settingsTarget(destination);
    return target ? QStringLiteral("Opens Tessary's settings on ") + target->label
                  : QStringLiteral("Opens Tessary's settings");
}

void MainSidebarView::openSettings()
{
    const auto target = settingsTarget(m_navigation.destination());
    if (m_openSettings)
        m_openSettings(target ? std::optional<QString>(target->pane) : std::nullopt);
}

} // namespace UI
