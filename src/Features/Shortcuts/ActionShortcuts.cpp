#include "Features/Shortcuts/ActionShortcuts.h"

#include "Base/Log/Log.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Shortcuts/ShortcutCatalogue.h"
#include "Shell/Controls/ControlRequirement.h"

#include <QElapsedTimer>

namespace Features::Shortcuts {

namespace {

// An action's id as the log keeps it: the family always, and the rest where
// it is one of the program's own names rather than the person's file,
// address, contact or script.
QString actionShortcutLoggedID(const QString& id)
{
    static const QStringList personal{QStringLiteral("file"),    QStringLiteral("find"),   QStringLiteral("path"),
                                      QStringLiteral("bookmark"), QStringLiteral("contact"), QStringLiteral("script"),
                                      QStringLiteral("tags")};
    const qsizetype dot = id.indexOf(u'.');
    if (dot < 0)
        return id;
    const QString rest = id.mid(dot + 1);
    if (personal.contains(id.left(dot)) || rest.contains(u'/'))
        return id.left(dot + 1) + QStringLiteral("<private>");
    return id;
}

} // namespace

ActionShortcuts::ActionShortcuts(Collaborators collaborators)
    : m_collaborators(std::move(collaborators))
{
}

QString ActionShortcuts::owner(const QString& actionID)
{
    return ShortcutCatalogue::actionOwnerPrefix + actionID;
}

void ActionShortcuts::start()
{
    m_collaborators.store.apply = [this] { registerAll(); };
    registerAll();
}

void ActionShortcuts::registerAll()
{
    Core::ShortcutRegistry& registry = m_collaborators.catalogue.registry();
    for (const uint32_t id : std::as_const(m_registrations))
        registry.unregister(id);
    m_registrations.clear();

    QSet<QString> taken;
    const QList<ActionShortcutBinding> bindings = m_collaborators.store.bindings();
    for (const ActionShortcutBinding& binding : bindings) {
        const QString actionID = binding.actionID;
        const auto id = registry.registerShortcut(binding.shortcut, owner(actionID),
                                                  [this, actionID] { pressed(actionID); });
        if (id)
            m_registrations.insert(actionID, *id);
        else
            taken.insert(actionID);
    }
    m_collaborators.store.setUnavailable(taken);
    if (!bindings.isEmpty())
        Base::Log::shortcut().notice("Action shortcuts: {} registered, {} taken", Base::pub(m_registrations.size()),
                                     Base::pub(taken.size()));
}

void ActionShortcuts::pressed(const QString& actionID)
{
    const auto binding = m_collaborators.store.binding(actionID);
    perform(actionID, binding ? binding->title : QStringLiteral("That action"));
}

void ActionShortcuts::perform(const QString& actionID, const QString& title,
                              const std::optional<QString>& handingBackTo, const Fallback& fallback)
{
    QElapsedTimer elapsed;
    elapsed.start();
    std::optional<Shell::Action> found;
    // Const, so a list the catalogue shares is read, never copied.
    const QList<Shell::Action> rows = m_collaborators.catalogueRows();
    for (const Shell::Action& row : rows) {
        if (row.id() == actionID) {
            found = row;
            break;
        }
    }
    if (!found && fallback)
        found = fallback(actionID);
    if (!found) {
        m_collaborators.showMessage(title + QStringLiteral(" is not there any more"),
                                    QStringLiteral("exclamationmark.triangle.fill"), true);
        Base::Log::shortcut().notice("Action shortcut for a missing action");
        return;
    }
    Base::Log::shortcut().notice("Action shortcut {} found in {} ms", Base::pub(actionShortcutLoggedID(actionID)),
                                 Base::pub(elapsed.elapsed()));

    const Shell::Action& action = *found;
    if (action.requirement()) {
        if (action.requirement()->startsWith(Shell::ControlRequirement::needsAccessibility())
            && !m_collaborators.isAccessibilityTrusted())
            m_collaborators.offerAccessibility(action.title() + QStringLiteral(" needs an X11 session."));
        else
            m_collaborators.showMessage(action.title() + QStringLiteral(": ") + *action.requirement(),
                                        QStringLiteral("exclamationmark.triangle.fill"), true);
        return;
    }
    if (action.fillsQuery()) {
        m_collaborators.openPaletteWithQuery(*action.fillsQuery());
        return;
    }
    if (action.argumentPrompt() && action.argumentPrompt()->isRequired) {
        m_collaborators.openPaletteForArgument(action);
        return;
    }
    run(action, handingBackTo);
    if (action.keepsPaletteOpen())
        m_collaborators.showMessage(QStringLiteral("Running ") + action.title()
                                        + QStringLiteral(". Its output is in the Command Palette."),
                                    QStringLiteral("terminal"), false);
}

void ActionShortcuts::run(const Shell::Action& action, const std::optional<QString>& handingBackTo)
{
    if (!action.run())
        return;
    if (handingBackTo && action.needsFrontmostApp() && *handingBackTo != m_collaborators.ownAppID
        && m_collaborators.frontmostApp() != handingBackTo) {
        m_collaborators.activateApp(*handingBackTo);
        m_collaborators.later(frontAppDelayMs, action.run());
        return;
    }
    action.run()();
}

Base::Result<void> ActionShortcuts::assign(const std::optional<Core::GlobalShortcut>& shortcut,
                                           const QString& actionID, const QString& title)
{
    ActionShortcutStore& store = m_collaborators.store;
    const auto previous = store.binding(actionID);
    if (Base::Result<void> kept = store.set(shortcut, actionID, title, reserved()); !kept)
        return kept;
    if (!shortcut || !store.unavailable().contains(actionID))
        return {};
    // Another program holds the new keys: the earlier binding, which worked,
    // comes back rather than leaving the action with nothing (nothing else
    // holds it, so nothing refuses it).
    if (previous)
        (void)store.set(previous->shortcut, actionID, previous->title, {});
    else
        store.remove(actionID);
    return Base::failure(QStringLiteral("Another app already uses ") + shortcut->displayString() + u'.');
}

QList<ReservedShortcut> ActionShortcuts::reserved() const
{
    return m_collaborators.catalogue.reserved();
}

QList<Shell::ActionAlternate> ActionShortcuts::verbs(const Shell::Action& action)
{
    const QString actionID = action.id();
    const QString title = action.title();
    const auto binding = m_collaborators.store.binding(actionID);
    const auto openWindow = [this, actionID, title, current = binding ? std::optional(binding->shortcut) : std::nullopt] {
        m_collaborators.openShortcutWindow(title, current, [this, actionID, title](const auto& shortcut) {
            return assign(shortcut, actionID, title);
        });
    };
    if (!binding)
        return {{QStringLiteral("Assign Shortcut…"), QStringLiteral("keyboard"), openWindow}};
    const QString keys = binding->shortcut.displayString();
    return {
        {QStringLiteral("Change Shortcut (") + keys + QStringLiteral(")…"), QStringLiteral("keyboard"), openWindow},
        {QStringLiteral("Remove Shortcut ") + keys, QStringLiteral("keyboard.badge.ellipsis"),
         [this, actionID] { m_collaborators.store.remove(actionID); }},
    };
}

} // namespace Features::Shortcuts
