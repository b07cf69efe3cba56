#include "UI/Settings/SettingsWindowController.h"

#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPanes.h"
#include "UI/Kit/EditMenu.h"
#include "UI/Kit/SettingsIcon.h"
#include "UI/Kit/SidebarSplitView.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/WheelScrollsPage.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace UI {

namespace {

// Reports the window's close to the controller.
class SettingsWindow : public QMainWindow {
public:
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        QMainWindow::closeEvent(event);
        if (event->isAccepted() && onClose)
            onClose();
    }
};

constexpr int sidebarRowHeight = 24;
const QString windowTitle = QStringLiteral("Tessary Settings");
constexpr int paneRole = Qt::UserRole;

QListWidgetItem* groupHeader(const QString& title, QListWidget* list)
{
    auto* item = new QListWidgetItem(title, list);
    item->setFlags(Qt::ItemIsEnabled);
    QFont font = TextStyle::scaled(item->font(), 0.85);
    font.setBold(true);
    item->setFont(font);
    item->setSizeHint(QSize(0, sidebarRowHeight));
    return item;
}

// Said in the sidebar when the search finds no pane.
QListWidgetItem* noMatchNote(QListWidget* list)
{
    auto* item = new QListWidgetItem(QStringLiteral("No settings match"), list);
    item->setFlags(Qt::NoItemFlags);
    item->setTextAlignment(Qt::AlignCenter);
    item->setForeground(list->palette().color(QPalette::PlaceholderText));
    item->setSizeHint(QSize(0, 3 * sidebarRowHeight));
    return item;
}

// A pane's own view, then the sections other features add, by position, in
// one scroll area: a pane taller than the window scrolls, never squeezes its
// rows over each other.
QWidget* scrollingPane(QWidget* own, const QList<Shell::Contributions::SettingsSection>& sections)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    // A view alone keeps its own margins.
    if (sections.isEmpty())
        layout->setContentsMargins(0, 0, 0, 0);
    if (own)
        layout->addWidget(own);
    for (const Shell::Contributions::SettingsSection& section : sections) {
        if (section.make)
            layout->addWidget(section.make());
    }
    // A view that grows (a list) fills the height; others keep to the top.
    if (!own || !sections.isEmpty() || !(QWidgetItem(own).expandingDirections() & Qt::Vertical))
        layout->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(column);
    return scroll;
}

} // namespace

struct SettingsWindowController::Panes {
    QList<Shell::Contributions::SettingsPane> listed;
    // Each listed pane's sections, by position.
    QMap<Shell::SettingsPane, QList<Shell::Contributions::SettingsSection>> sections;
    Shell::SettingsPanes index;
    // Drawn once: the sidebar is filled again at every keystroke of the search.
    QMap<Shell::SettingsPane, QIcon> icons;

    const QIcon& icon(const Shell::Contributions::SettingsPane& entry)
    {
        auto found = icons.find(entry.pane);
        if (found == icons.end())
            found = icons.insert(entry.pane, SettingsIcon::icon(entry.symbol, entry.tint));
        return *found;
    }

    const Shell::Contributions::SettingsPane* pane(Shell::SettingsPane pane) const
    {
        for (const Shell::Contributions::SettingsPane& entry : listed) {
            if (entry.pane == pane)
                return &entry;
        }
        return nullptr;
    }
};

SettingsWindowController::SettingsWindowController(Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
    , m_panes(std::make_unique<Panes>())
{
}

SettingsWindowController::~SettingsWindowController()
{
    delete m_window;
}

void SettingsWindowController::addPanes(const Shell::Contributions& contributions)
{
    m_panes->listed = contributions.settingsPanes();
    m_panes->sections.clear();
    for (const Shell::Contributions::SettingsPane& pane : m_panes->listed)
        m_panes->sections.insert(pane.pane, contributions.settingsSections(pane.pane));
    m_panes->index = Shell::SettingsPanes(contributions);
    m_panes->icons.clear();
    if (m_navigation.pane && m_panes->pane(*m_navigation.pane))
        return;
    // General first, else the first pane listed.
    if (m_panes->pane(Shell::SettingsPane::general))
        m_navigation.pane = Shell::SettingsPane::general;
    else if (!m_panes->listed.isEmpty())
        m_navigation.pane = m_panes->listed.first().pane;
}

QString SettingsWindowController::currentPane() const
{
    return m_navigation.pane ? Shell::SettingsPanes::id(*m_navigation.pane) : QString();
}

QStringList SettingsWindowController::panes() const
{
    QStringList ids;
    for (const Shell::Contributions::SettingsPane& pane : m_panes->listed)
        ids.append(Shell::SettingsPanes::id(pane.pane));
    return ids;
}

const Shell::SettingsPanes& SettingsWindowController::listing() const
{
    return m_panes->index;
}

std::optional<Shell::MainDestination> SettingsWindowController::mainPageFor(Shell::SettingsPane pane)
{
    switch (pane) {
    case Shell::SettingsPane::snippets: return Shell::MainDestination::snippets;
    case Shell::SettingsPane::disks: return Shell::MainDestination::storage;
    case Shell::SettingsPane::network: return Shell::MainDestination::system;
    case Shell::SettingsPane::alerts: return Shell::MainDestination::health;
    default: return std::nullopt;
    }
}

QWidget* SettingsWindowController::buildSidebar()
{
    auto* sidebar = new QWidget;
    auto* layout = new QVBoxLayout(sidebar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_search = new QLineEdit(m_navigation.search);
    m_search->setPlaceholderText(QStringLiteral("Search"));
    m_search->setClearButtonEnabled(true);
    auto* searchRow = new QVBoxLayout;
    searchRow->setContentsMargins(10, 6, 10, 6);
    searchRow->addWidget(m_search);
    layout->addLayout(searchRow);

    m_sidebar = new QListWidget;
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setIconSize(QSize(20, 20));
    m_sidebar->setUniformItemSizes(false);
    layout->addWidget(m_sidebar, 1);

    m_bottomButton = new QPushButton;
    m_bottomButton->setFlat(true);
    m_bottomButton->setStyleSheet(QStringLiteral("text-align: left; padding: 10px 16px;"));
    layout->addWidget(m_bottomButton);

    // The best match shows as the person types; with none, the sidebar says
    // so and no pane shows, which beside it would read as a match.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_navigation.search = text;
        const QList<Shell::SettingsPane> found = m_panes->index.ranked(text);
        const QStringList words = Shell::SettingsPanes::words(text);
        const bool searching = !words.isEmpty();
        if (searching && !found.isEmpty() && found.first() != m_navigation.pane)
            select(found.first());
        else
            fillSidebar();
        showPaneView(!searching || !found.isEmpty());
        // A hit further down the pane is scrolled to; the keys stay in the search.
        if (searching && !found.isEmpty()) {
            if (const std::optional<QString> setting = m_panes->index.setting(found.first(), words))
                revealSetting(*setting, false);
            else if (auto* scroll = qobject_cast<QScrollArea*>(m_paneView))
                scroll->verticalScrollBar()->setValue(0);
        }
    });
    // A click on a header or on nothing leaves the selected pane as it is.
    connect(m_sidebar, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && item->data(paneRole).isValid())
            select(Shell::SettingsPane(item->data(paneRole).toInt()));
    });
    connect(m_bottomButton, &QPushButton::clicked, this, [this] {
        const auto page = m_navigation.pane ? mainPageFor(*m_navigation.pane) : std::nullopt;
        if (page && m_hooks.openMainPage)
            m_hooks.openMainPage(*page);
    });
    return sidebar;
}

// The panes the search finds, in their groups; the selected pane stays
// selected even when the search hides its row.
void SettingsWindowController::fillSidebar()
{
    const QSignalBlocker quiet(m_sidebar);
    m_sidebar->clear();
    QListWidgetItem* selected = nullptr;
    const QList<Shell::SettingsPaneGroupListing> groups = m_panes->index.matching(m_navigation.search);
    if (groups.isEmpty())
        noMatchNote(m_sidebar);
    for (const Shell::SettingsPaneGroupListing& group : groups) {
        groupHeader(group.title, m_sidebar);
        for (Shell::SettingsPane pane : group.panes) {
            const Shell::Contributions::SettingsPane* entry = m_panes->pane(pane);
            auto* item = new QListWidgetItem(m_panes->icon(*entry), entry->title(), m_sidebar);
            item->setData(paneRole, int(pane));
            item->setSizeHint(QSize(0, sidebarRowHeight));
            if (pane == m_navigation.pane)
                selected = item;
        }
    }
    if (selected) {
        m_sidebar->setCurrentItem(selected);
        m_sidebar->scrollToItem(selected);
    }
}

void SettingsWindowController::clearSearch()
{
    if (m_navigation.search.isEmpty())
        return;
    m_navigation.search.clear();
    if (!m_search)
        return;
    const QSignalBlocker quiet(m_search);
    m_search->clear();
    fillSidebar();
}

void SettingsWindowController::build()
{
    auto* content = new QWidget;
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);

    auto* window = new SettingsWindow;
    new WheelScrollsPage(window);
    window->setWindowTitle(windowTitle);
    window->setCentralWidget(new SidebarSplitView(buildSidebar(), content, {215, 260}, false));
    // After the split view, which gives every content its own smaller minimum.
    content->setMinimumSize(contentMinimumSize);
    window->resize(windowSize);
    window->onClose = [this] {
        if (m_hooks.windowClosed)
            m_hooks.windowClosed(m_window);
    };
    EditMenu::install(*window, {[this] { show(); }, m_hooks.quit, nullptr});
    m_window = window;
    m_hooks.room.centre(*window);
    fillSidebar();
    showPane();
}

void SettingsWindowController::select(Shell::SettingsPane pane)
{
    if (pane == m_navigation.pane && m_paneView)
        return;
    m_navigation.pane = pane;
    if (!m_window)
        return;
    fillSidebar();
    showPane();
}

// Only the selected pane's view exists: each showing makes it afresh.
void SettingsWindowController::showPane()
{
    delete m_paneView;
    m_paneView = nullptr;
    const Shell::Contributions::SettingsPane* pane = m_navigation.pane ? m_panes->pane(*m_navigation.pane) : nullptr;
    if (!pane)
        return;
    const QList<Shell::Contributions::SettingsSection> sections = m_panes->sections.value(pane->pane);
    QWidget* own = pane->make ? pane->make() : nullptr;
    m_paneView = scrollingPane(own, sections);
    m_content->addWidget(m_paneView);
    m_window->setWindowTitle(pane->title());
    showBottomButton();
}

void SettingsWindowController::showPaneView(bool shown)
{
    if (m_paneView)
        m_paneView->setVisible(shown);
    // With no pane shown, the title names none.
    const Shell::Contributions::SettingsPane* pane = m_navigation.pane ? m_panes->pane(*m_navigation.pane) : nullptr;
    m_window->setWindowTitle(shown && pane ? pane->title() : windowTitle);
    if (shown)
        showBottomButton();
    else
        m_bottomButton->hide();
}

void SettingsWindowController::showBottomButton()
{
    const auto page = m_navigation.pane ? mainPageFor(*m_navigation.pane) : std::nullopt;
    const bool offered = page && m_hooks.hasMainPage && m_hooks.hasMainPage(*page);
    m_bottomButton->setVisible(offered);
    if (!offered)
        return;
    const QString title = Shell::MainDestinations::title(*page);
    m_bottomButton->setText(QStringLiteral("Open ") + title);
    m_bottomButton->setIcon(Symbols::icon(Shell::MainDestinations::symbol(*page)));
    m_bottomButton->setToolTip(QStringLiteral("Opens ") + title + QStringLiteral(" in the Tessary window"));
}

void SettingsWindowController::show(const std::optional<QString>& pane)
{
    if (pane) {
        const auto chosen = Shell::SettingsPanes::fromID(*pane);
        if (chosen && m_panes->pane(*chosen)) {
            // Opened at a pane from elsewhere: the sidebar lists every pane
            // again rather than a search typed for something else.
            clearSearch();
            select(*chosen);
        }
    }
    // Opened again after it was closed: every pane, not the last search.
    if (m_window && !m_window->isVisible() && !m_navigation.search.isEmpty()) {
        clearSearch();
        showPaneView(true);
    }
    if (!m_window)
        build();
    if (m_hooks.windowOpened)
        m_hooks.windowOpened(m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void SettingsWindowController::show(const QString& pane, const QString& setting)
{
    show(pane);
    if (currentPane() == pane)
        revealSetting(setting, true);
}

void SettingsWindowController::revealSetting(const QString& title, bool focus)
{
    auto* scroll = qobject_cast<QScrollArea*>(m_paneView);
    if (!scroll || !scroll->widget())
        return;
    for (QWidget* widget : scroll->widget()->findChildren<QWidget*>()) {
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        const auto* label = qobject_cast<QLabel*>(widget);
        const auto* group = qobject_cast<QGroupBox*>(widget);
        const QString text = button ? button->text() : label ? label->text() : group ? group->title() : QString();
        if (text.compare(title, Qt::CaseInsensitive) != 0)
            continue;
        // Laid out now, so that the scroll reaches where the setting will be.
        scroll->widget()->layout()->activate();
        scroll->ensureWidgetVisible(widget);
        if (focus)
            widget->setFocus(Qt::OtherFocusReason);
        return;
    }
}

} // namespace UI
