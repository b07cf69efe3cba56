#pragma once

#include "Platform/Desktop/StatusItem.h"
#include "Shell/StatusMenu/StatusItemTitle.h"
#include "Shell/StatusMenu/StatusMenuAction.h"
#include "Shell/StatusMenu/StatusMenuState.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

#include <QMenu>

namespace Shell {
class Contributions;
}

namespace UI {

class TrayHostWatcher;

// Owns the status item: its icon, its tooltip readout, and what a click
// opens: the panel or the status menu, as the person chose. The menu is built
// anew from the services' state every time it opens; the features'
// contributed lines add their state and their actions.
class MenuBarController : public QObject, public Shell::StatusItemTitle {
    Q_OBJECT
public:
    struct Hooks {
        // "menuBar.clickAction"; absent when never chosen.
        std::function<std::optional<QString>()> clickAction;
        // The services' state for the menu, read when it opens.
        std::function<Shell::StatusMenuState()> menuState;
        // What the shell's own menu items do, given their represented object.
        QHash<Shell::StatusMenuAction, std::function<void(const QVariant&)>> actions;
        // Toggles the drop-down panel at a point; absent until the panel exists.
        std::function<void(const QRect& anchor)> togglePanel;
    };

    MenuBarController(Platform::StatusItem& item, const Shell::Contributions& contributions, Hooks hooks,
                      QObject* parent = nullptr);
    ~MenuBarController() override;

    // A right click shows the menu unless "menu" is stored, which swaps the
    // two; any other stored value behaves like "panel".
    static bool clickShowsMenu(bool rightClick, const std::optional<QString>& clickAction);

    void statusItemClicked(Platform::StatusItem::Click click);
    QMenu* buildMenu();
    void updateTitle(const QString& readout);
    // The readouts painted to the tray's icon slot, shown in place of the
    // glyph; a null image shows the glyph.
    void setTitleImage(const QImage& title) override;
    // The slot the tray shows the icon in; empty while not known.
    QSize trayIconSize() const;

    // The readouts' view of the item.
    QSize traySlot() const override { return trayIconSize(); }
    void setToolTip(const QString& text) override { updateTitle(text); }
    void setShowsAwake(bool awake) override;
    void watchTraySlot(QObject* context, std::function<void()> changed) override;
    QObject* context() override { return this; }
    // Shows the icon once a tray can hold it; until then a watcher calls this
    // whenever a tray may have appeared.
    void trayMayHaveAppeared();

    QMenu* openMenu() const { return m_openMenu; }
    bool iconShowsAwake() const { return m_iconShowsAwake; }
    bool isIconShown() const { return m_iconShown; }

signals:
    void trayIconSizeChanged();

private:
    void showMenu();
    void perform(Shell::StatusMenuAction action, const QVariant& representedObject);

    Platform::StatusItem& m_item;
    const Shell::Contributions& m_contributions;
    Hooks m_hooks;
    QPointer<QMenu> m_openMenu;
    TrayHostWatcher* m_trayWatcher = nullptr;
    QImage m_titleImage;
    QString m_readout;
    bool m_iconShowsAwake = false;
    bool m_iconShown = false;
};

} // namespace UI
