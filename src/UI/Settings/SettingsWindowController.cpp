#include "UI/Settings/SettingsWindowController.h"

#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPanes.h"
#include "UI/Kit/EditMenu.h"
#include "UI/Kit/SidebarSplitView.h"
#include "UI/Kit/Symbols.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QStackedWidget>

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

} // namespace

struct SettingsWindowController::Panes {
    QList<Shell::Contributions::SettingsPane> listed;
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
    if (m_pane.isEmpty() && !m_panes->listed.isEmpty())
        m_pane = Shell::SettingsPanes::id(m_panes->listed.first().pane);
}

QStringList SettingsWindowController::panes() const
{
    QStringList ids;
    for (const Shell::Contributions::SettingsPane& pane : m_panes->listed)
        ids.append(Shell::SettingsPanes::id(pane.pane));
    return ids;
}

void SettingsWindowController::build()
{
    m_sidebar = new QListWidget;
    m_content = new QStackedWidget;
    for (const Shell::Contributions::SettingsPane& pane : m_panes->listed) {
        const QString id = Shell::SettingsPanes::id(pane.pane);
        auto* item = new QListWidgetItem(Symbols::icon(pane.symbol), pane.title.isEmpty() ? id : pane.title, m_sidebar);
        item->setData(Qt::UserRole, id);
        m_content->addWidget(pane.make ? pane.make() : new QWidget);
    }
    connect(m_sidebar, &QListWidget::currentRowChanged, m_content, &QStackedWidget::setCurrentIndex);
    connect(m_sidebar, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            m_pane = item->data(Qt::UserRole).toString();
    });

    auto* window = new SettingsWindow;
    window->setWindowTitle(QStringLiteral("Tessary Settings"));
    window->setCentralWidget(new SidebarSplitView(m_sidebar, m_content, {215, 260}, false));
    window->resize(760, 560);
    window->onClose = [this] {
        if (m_hooks.windowClosed)
            m_hooks.windowClosed(m_window);
    };
    EditMenu::install(*window, {[this] { show(); }, m_hooks.quit, nullptr});
    m_window = window;
}

void SettingsWindowController::select(const QString& pane)
{
    for (int row = 0; row < m_sidebar->count(); ++row) {
        if (m_sidebar->item(row)->data(Qt::UserRole).toString() == pane)
            m_sidebar->setCurrentRow(row);
    }
}

void SettingsWindowController::show(const std::optional<QString>& pane)
{
    if (pane && panes().contains(*pane))
        m_pane = *pane;
    if (!m_window)
        build();
    select(m_pane);
    if (m_hooks.windowOpened)
        m_hooks.windowOpened(m_window);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace UI
