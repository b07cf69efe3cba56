#include "Features/Palette/CommandPaletteController.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/PaletteShortcutRegistrar.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Engine/PalettePanel.h"
#include "Shell/Services/ScriptRun.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

namespace Features::Palette {

const QString CommandPaletteController::selectionShortcutOwner = QStringLiteral("selectionActionsShortcut");

CommandPaletteController::CommandPaletteController(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , m_collaborators(std::move(collaborators))
    , m_model(std::make_unique<CommandPaletteModel>(m_collaborators.history))
    , m_selectionReads(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.palette.selection")))
{
    m_model->home = m_collaborators.home;
    if (!m_collaborators.later) {
        m_collaborators.later = [this](int ms, std::function<void()> work) {
            QTimer::singleShot(ms, this, std::move(work));
        };
    }
}

CommandPaletteController::~CommandPaletteController() = default;

bool CommandPaletteController::isShowing() const
{
    return m_panel && m_panel->isShowing();
}

void CommandPaletteController::typeQuery(const QString& query)
{
    if (isShowing())
        m_model->setQuery(query);
}

std::optional<CommandPaletteController::PreviousApp> CommandPaletteController::frontApp() const
{
    return m_collaborators.frontApp.snapshot(m_collaborators.ownIdentifier);
}

void CommandPaletteController::toggle()
{
    if (isShowing())
        close();
    else
        show();
}

void CommandPaletteController::show(const std::optional<PreviousApp>& previous)
{
    m_previousApp = previous ? previous : frontApp();
    QElapsedTimer clock;
    clock.start();
    Shell::PaletteOpening opening;
    if (m_previousApp) {
        opening.appName = m_previousApp->name;
        opening.appID = m_previousApp->identifier;
        opening.appProcessId = m_previousApp->processId;
    }
    const ActionCatalogue& catalogue = m_collaborators.catalogue;
    const QList<Shell::Action> rows = catalogue.all(opening);
    catalogue.install(*m_model);
    m_model->favouriteIDs = m_collaborators.favouriteIDs();
    m_model->reload(rows);
    opening.generation = m_model->openGeneration();
    catalogue.loadLateRows(opening, *m_model);
    if (Shell::ScriptRun* script = scriptRun()) {
        script->dismiss();
        m_model->setShowingOutput(script->state() == Shell::ScriptRun::State::running);
    }
    Base::Log::app().notice("Palette opened: {} actions in {} ms", Base::pub(rows.size()),
                            Base::pub(clock.elapsed()));
    showPanel();
    if (!m_spellingWarmed) {
        m_spellingWarmed = true;
        if (m_collaborators.prewarmSpelling)
            m_collaborators.prewarmSpelling();
    }
}

void CommandPaletteController::showPanel()
{
    if (!m_panel && m_collaborators.makePanel)
        m_panel = m_collaborators.makePanel(*this);
    if (m_panel)
        m_panel->present();
    // What ranking needs of the rows is worked out once the panel is up,
    // before the first key rather than during it.
    QTimer::singleShot(0, m_model.get(), [model = m_model.get()] { model->prepareRanking(); });
}

void CommandPaletteController::close()
{
    m_model->stopSearching();
    if (m_panel)
        m_panel->orderOut();
}

void CommandPaletteController::panelLostFocus()
{
    if (isShowing())
        close();
}

void CommandPaletteController::showSelectionActions()
{
    if (isShowing()) {
        close();
        return;
    }
    const std::optional<PreviousApp> app = frontApp();
    if (!app) {
        m_selectionReads->cancel(); // the read of an earlier press is not shown
        presentSelection(Shell::SelectionOutcome::of(Shell::SelectionOutcome::Kind::nothingSelected), std::nullopt);
        return;
    }
    readSelection(app);
}

void CommandPaletteController::readSelection(const std::optional<PreviousApp>& app)
{
    const bool fileManagerInFront = m_collaborators.fileManagerInFront();
    // Only the latest press is shown.
    m_selectionReads->runLatest(
        [read = m_collaborators.readSelection, fileManagerInFront, processId = app ? app->processId : std::nullopt] {
            QElapsedTimer clock;
            clock.start();
            Shell::SelectionOutcome outcome = read ? read(processId, fileManagerInFront) : Shell::SelectionOutcome{};
            Base::Log::app().notice("Selection read in {} ms", Base::pub(clock.elapsed()));
            return outcome;
        },
        [this, app](const Shell::SelectionOutcome& outcome) { presentSelection(outcome, app); });
}

void CommandPaletteController::presentSelection(const Shell::SelectionOutcome& outcome, const std::optional<PreviousApp>& app)
{
    m_previousApp = app;
    const std::optional<QString> appName = app ? app->name : std::nullopt;
    const QList<Shell::Action> rows = m_collaborators.catalogue.selectionRows(outcome, appName);
    m_model->commandProvider = nullptr;
    m_model->fallbackProvider = nullptr;
    m_model->fileProvider = nullptr;
    m_model->cancelFileSearch = nullptr;
    m_model->tryTypingRow.reset();
    m_model->reload(rows);
    if (outcome.target)
        m_model->setSelectionTarget(outcome.target->chip(appName));
    m_model->setShowingOutput(false);
    showPanel();
}

void CommandPaletteController::registerShortcut()
{
    QPointer<CommandPaletteController> controller(this);
    m_collaborators.paletteShortcut.registerShortcut([controller] {
        if (controller)
            controller->toggle();
    });
}

bool CommandPaletteController::isShortcutRegistered() const
{
    return m_collaborators.paletteShortcut.isRegistered();
}

void CommandPaletteController::registerSelectionShortcut()
{
    if (m_selectionShortcutID)
        m_collaborators.registry.unregister(*m_selectionShortcutID);
    m_selectionShortcutID.reset();
    const std::optional<Core::GlobalShortcut> shortcut =
        m_collaborators.selectionShortcut ? m_collaborators.selectionShortcut() : std::nullopt;
    if (shortcut) {
        QPointer<CommandPaletteController> controller(this);
        m_selectionShortcutID =
            m_collaborators.registry.registerShortcut(*shortcut, selectionShortcutOwner, [controller] {
                if (controller)
                    controller->showSelectionActions();
            });
        if (!m_selectionShortcutID)
            Base::Log::shortcut().error("{} is taken; acting on the selection has no shortcut",
                                        Base::pub(shortcut->displayString()));
    }
}

void CommandPaletteController::recordRun(const Shell::Action& row)
{
    if (!row.remembers())
        return;
    ActionHistory& history = m_model->history();
    history.record(row.id(), double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    m_collaborators.history.save(history);
}

void CommandPaletteController::run(const Shell::Action& row)
{
    if (row.requirement()) {
        // Return leads to where the requirement is met, where there is one.
        if (row.meetRequirement()) {
            close();
            row.meetRequirement()();
        }
        return;
    }
    if (row.fillsQuery()) {
        m_model->setQuery(*row.fillsQuery());
        return;
    }
    if (row.argumentPrompt() && row.argumentPrompt()->isRequired) {
        m_model->beginArguments(row);
        return;
    }
    recordRun(row);
    if (row.keepsPaletteOpen()) {
        if (row.run())
            row.run()();
        m_model->setShowingOutput(true);
        return;
    }
    close();
    if (!row.run())
        return;
    if (row.needsFrontmostApp() && m_previousApp && m_previousApp->window) {
        m_collaborators.frontApp.activate(*m_previousApp->window);
        m_collaborators.later(frontAppDelayMs, row.run());
    } else {
        row.run()();
    }
}

void CommandPaletteController::runWithArguments()
{
    const std::optional<Shell::Action> row = m_model->argumentTarget();
    if (!row || !row->argumentPrompt() || m_model->argumentProblem())
        return;
    const QString text = m_model->argumentText();
    recordRun(*row);
    m_model->cancelArguments();
    if (row->argumentPrompt()->run)
        row->argumentPrompt()->run(text);
    if (row->keepsPaletteOpen())
        m_model->setShowingOutput(true);
    else
        close();
}

void CommandPaletteController::runAlternate(const Shell::Action& row)
{
    if (row.requirement() || !row.alternate())
        return;
    recordRun(row);
    close();
    if (row.alternate()->run)
        row.alternate()->run();
}

bool CommandPaletteController::handleKey(const PaletteKey& key)
{
    PaletteKeyTable::Context context;
    context.isShowing = isShowing();
    const Shell::ScriptRun* script = scriptRun();
    context.scriptIsRunning = script && script->state() == Shell::ScriptRun::State::running;
    context.caretIsAtEnd = !m_panel || m_panel->caretIsAtEnd();
    const PaletteKeyDecision decision = PaletteKeyTable::decide(key, context, *m_model);
    perform(decision);
    return decision.swallows();
}

void CommandPaletteController::perform(const PaletteKeyDecision& decision)
{
    using Command = PaletteKeyDecision::Command;
    switch (decision.command) {
    case Command::pass:
    case Command::swallow:
        return;
    case Command::stopScript:
        scriptRun()->stop();
        return;
    case Command::runWithArguments:
        runWithArguments();
        return;
    case Command::cancelArguments:
        m_model->cancelArguments();
        return;
    case Command::close:
        close();
        return;
    case Command::runVerb:
        close();
        if (decision.row->run())
            decision.row->run()();
        return;
    case Command::hideActions:
        m_model->hideActions();
        return;
    case Command::moveUp:
        m_model->moveSelection(-1);
        return;
    case Command::moveDown:
        m_model->moveSelection(1);
        return;
    case Command::run:
        run(*decision.row);
        return;
    case Command::runAlternate:
        runAlternate(*decision.row);
        return;
    case Command::showActions:
        m_model->showActions(*decision.row);
        return;
    case Command::beginArguments:
        m_model->beginArguments(*decision.row);
        return;
    case Command::complete:
        m_model->setQuery(decision.text);
        return;
    case Command::quickLook:
        close();
        if (m_collaborators.quickLook)
            m_collaborators.quickLook(*decision.row->previewURL());
        return;
    case Command::largeType:
        close();
        if (m_collaborators.largeType)
            m_collaborators.largeType(decision.text);
        return;
    }
}

} // namespace Features::Palette
