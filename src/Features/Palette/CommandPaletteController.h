#pragma once

#include "Features/Palette/Engine/PaletteKeyTable.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Shell/Palette/SelectionOutcome.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Core {
class PaletteShortcutRegistrar;
class ShortcutRegistry;
struct GlobalShortcut;
}

namespace Shell {
class ScriptRun;
}

namespace Features::Palette {

class ActionCatalogue;
class ActionHistoryStore;
class CommandPaletteModel;
class PalettePanel;

// The one owner of the palette: its model, its window (made at the first
// opening and kept), its two global shortcuts, the keys while it shows, and
// running the chosen row, handing the keyboard back to the window that was
// in front when the row needs it. GUI thread.
class CommandPaletteController : public QObject {
    Q_OBJECT

public:
    static const QString selectionShortcutOwner;
    // A row that works on the app in front runs this long after it is back.
    static constexpr int frontAppDelayMs = 120;

    // The application that was in front when the palette opened.
    using PreviousApp = Platform::FrontAppSnapshot;

    struct Collaborators {
        ActionHistoryStore& history;
        ActionCatalogue& catalogue;
        Platform::FrontmostApplication& frontApp;
        Core::ShortcutRegistry& registry;
        Core::PaletteShortcutRegistrar& paletteShortcut;
        // "palette.selectionShortcut"; none when not set or unreadable.
        std::function<std::optional<Core::GlobalShortcut>()> selectionShortcut;
        // Blocking; run on the palette's selection queue.
        std::function<Shell::SelectionOutcome(std::optional<qint64> processId, bool fileManagerInFront)> readSelection;
        std::function<bool()> fileManagerInFront = [] { return false; };
        std::function<QStringList()> favouriteIDs = [] { return QStringList(); };
        // Makes the window at the first opening.
        std::function<std::unique_ptr<PalettePanel>(CommandPaletteController&)> makePanel;
        QString home = {};
        // This application's own identifier: with it in front there is no
        // previous app.
        QString ownIdentifier = {};
        // The user-script runner, found at each use; none in a build without scripts.
        std::function<Shell::ScriptRun*()> scriptRun = [] { return nullptr; };
        std::function<void(const QUrl&)> quickLook = {};
        std::function<void(const QString&)> largeType = {};
        // Loads the spell checker in the background, once, at the first
        // opening: its word lists take megabytes, so not at launch.
        std::function<void()> prewarmSpelling = {};
        // Runs `work` after `ms` on the GUI thread; tests hold it.
        std::function<void(int ms, std::function<void()> work)> later = {};
    };

    explicit CommandPaletteController(Collaborators collaborators, QObject* parent = nullptr);
    ~CommandPaletteController() override;

    CommandPaletteModel& model() { return *m_model; }
    Shell::ScriptRun* scriptRun() const { return m_collaborators.scriptRun(); }
    bool isShowing() const;
    const std::optional<PreviousApp>& previousApp() const { return m_previousApp; }

    // The palette key: closes a showing palette, else opens it.
    void toggle();
    // Opens (or opens again) on the full catalogue; without `previous` the
    // app in front now is the one to return to.
    void show(const std::optional<PreviousApp>& previous = std::nullopt);
    // The act-on-selection key: closes a showing palette, else reads the
    // selection of the app in front and opens on its rows.
    void showSelectionActions();
    void presentSelection(const Shell::SelectionOutcome& outcome, const std::optional<PreviousApp>& app);
    // Sets the query as if typed, only while the window shows.
    void typeQuery(const QString& query);
    void close();

    void registerShortcut();
    void registerSelectionShortcut();
    bool isShortcutRegistered() const;
    bool isSelectionShortcutRegistered() const { return m_selectionShortcutID.has_value(); }

    void run(const Shell::Action& row);
    void runWithArguments();
    void runAlternate(const Shell::Action& row);

    // A key the window saw; true when the palette took it.
    bool handleKey(const PaletteKey& key);
    // The window stopped being the one with the keyboard.
    void panelLostFocus();


private:
    std::optional<PreviousApp> frontApp() const;
    void showPanel();
    void recordRun(const Shell::Action& row);
    void perform(const PaletteKeyDecision& decision);
    void readSelection(const std::optional<PreviousApp>& app);

    Collaborators m_collaborators;
    std::unique_ptr<CommandPaletteModel> m_model;
    std::unique_ptr<PalettePanel> m_panel;
    std::optional<PreviousApp> m_previousApp;
    bool m_spellingWarmed = false;
    std::optional<uint32_t> m_selectionShortcutID;
    std::unique_ptr<Base::QueuedWork> m_selectionReads;
};

} // namespace Features::Palette
