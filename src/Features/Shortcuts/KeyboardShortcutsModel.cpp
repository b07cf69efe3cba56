#include "Features/Shortcuts/KeyboardShortcutsModel.h"

#include "Features/Shortcuts/ActionShortcuts.h"
#include "Features/Shortcuts/ShortcutCatalogue.h"

namespace Features::Shortcuts {

namespace {

QString displayOrEmpty(const std::optional<Core::GlobalShortcut>& shortcut)
{
    return shortcut ? shortcut->displayString() : QString();
}

// The sidebar titles of the panes the catalogue links to, except where a link
// names the pane otherwise.
QString navigationTitle(const QString& pane)
{
    static const QHash<QString, QString> titles{
        {QStringLiteral("commandPalette"), QStringLiteral("Command Palette")},
        {QStringLiteral("hub"), QStringLiteral("Hub")},
        {QStringLiteral("radialMenu"), QStringLiteral("Radial Menu")},
        {QStringLiteral("clipboard"), QStringLiteral("Clipboard")},
        {QStringLiteral("screenshots"), QStringLiteral("Screenshots")},
        {QStringLiteral("windows"), QStringLiteral("Windows")},
        {QStringLiteral("appsAndDock"), QStringLiteral("Apps and Task Bar")},
        {QStringLiteral("shelf"), QStringLiteral("Shelf and Scratchpad")},
        {QStringLiteral("sound"), QStringLiteral("Sound")},
        {QStringLiteral("displays"), QStringLiteral("Displays")},
        {QStringLiteral("keyboard"), QStringLiteral("Keyboard")},
        {QStringLiteral("presentation"), QStringLiteral("Presentation")},
        {QStringLiteral("menuBar"), QStringLiteral("Tray")},
        {QStringLiteral("disks"), QStringLiteral("Files and Disks")},
        {QStringLiteral("network"), QStringLiteral("System")},
        {QStringLiteral("alerts"), QStringLiteral("Notifications")},
    };
    return titles.value(pane, pane);
}

} // namespace

QString KeyboardShortcutsModel::Summary::text() const
{
    if (problemCount > 0)
        return QString::number(setCount) + QStringLiteral(" set, ") + QString::number(problemCount)
               + QStringLiteral(" need attention.");
    return QString::number(setCount) + QStringLiteral(" set, all working.");
}

KeyboardShortcutsModel::KeyboardShortcutsModel(ShortcutCatalogue& catalogue, ActionShortcuts& actions)
    : m_catalogue(catalogue)
    , m_actions(actions)
{
}

bool KeyboardShortcutsModel::matches(const QString& query, const QStringList& texts)
{
    const QStringList words = query.toLower().split(u' ', Qt::SkipEmptyParts);
    const QString haystack = texts.join(u' ').toLower();
    for (const QString& word : words)
        if (!haystack.contains(word))
            return false;
    return true;
}

QList<KeyboardShortcutsModel::Group> KeyboardShortcutsModel::groups(const QString& query,
                                                                    const QList<ShortcutEntry>& entries)
{
    QList<Group> groups;
    for (const ShortcutEntry& entry : entries) {
        if (!matches(query, {entry.title, entry.group, entry.name, displayOrEmpty(entry.read())}))
            continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&entry](const Group& g) { return g.title == entry.group; });
        if (group == groups.end())
            groups.append({entry.group, {entry}});
        else
            group->entries.append(entry);
    }
    return groups;
}

QList<ActionShortcutBinding> KeyboardShortcutsModel::bindings(const QList<ActionShortcutBinding>& bindings,
                                                              const QString& query)
{
    QList<ActionShortcutBinding> matching;
    for (const ActionShortcutBinding& binding : bindings)
        if (matches(query, {binding.title, binding.shortcut.displayString(), QStringLiteral("palette action")}))
            matching.append(binding);
    return matching;
}

QString KeyboardShortcutsModel::settingsLinkText(const QString& pane)
{
    return QStringLiteral("Open ") + navigationTitle(pane) + QStringLiteral(" Settings");
}

QList<KeyboardShortcutsModel::Group> KeyboardShortcutsModel::groups() const
{
    return groups(query, m_catalogue.entries());
}

QList<ActionShortcutBinding> KeyboardShortcutsModel::matchingBindings() const
{
    return bindings(m_catalogue.actions().bindings(), query);
}

QList<ShortcutEntry> KeyboardShortcutsModel::needsAttention() const
{
    if (!query.isEmpty())
        return {};
    QList<ShortcutEntry> entries;
    for (const ShortcutEntry& entry : m_catalogue.entries())
        if (m_catalogue.state(entry.id, entry.read()).isProblem())
            entries.append(entry);
    return entries;
}

bool KeyboardShortcutsModel::hasAnyBinding() const
{
    return !m_catalogue.actions().bindings().isEmpty();
}

KeyboardShortcutsModel::Summary KeyboardShortcutsModel::summary() const
{
    Summary summary;
    const auto count = [&summary](const ShortcutState& state) {
        if (state.kind != ShortcutState::Kind::unset)
            ++summary.setCount;
        if (state.isProblem())
            ++summary.problemCount;
    };
    for (const ShortcutEntry& entry : m_catalogue.entries())
        count(m_catalogue.state(entry.id, entry.read()));
    for (const ActionShortcutBinding& binding : m_catalogue.actions().bindings())
        count(m_catalogue.state(ActionShortcuts::owner(binding.actionID), binding.shortcut));
    return summary;
}

std::optional<QString> KeyboardShortcutsModel::noMatchText() const
{
    if (!groups().isEmpty() || !matchingBindings().isEmpty())
        return std::nullopt;
    return QStringLiteral("No shortcut matches “") + query + QStringLiteral("”.");
}

KeyboardShortcutsModel::Row KeyboardShortcutsModel::row(const ShortcutEntry& entry) const
{
    const auto shortcut = entry.read();
    const ShortcutState state = m_catalogue.state(entry.id, shortcut);
    return {entry.title, state.message(), state.isProblem(), shortcut, entry.id};
}

KeyboardShortcutsModel::Row KeyboardShortcutsModel::actionRow(const ActionShortcutBinding& binding) const
{
    const QString owner = ActionShortcuts::owner(binding.actionID);
    const ShortcutState state = m_catalogue.state(owner, binding.shortcut);
    const auto problem = m_actionProblems.constFind(binding.actionID);
    const bool hasProblem = problem != m_actionProblems.cend();
    const auto current = m_catalogue.actions().binding(binding.actionID);
    return {binding.title, hasProblem ? std::optional(*problem) : state.message(), hasProblem || state.isProblem(),
            current ? std::optional(current->shortcut) : std::nullopt, owner};
}

void KeyboardShortcutsModel::write(const ShortcutEntry& entry, const std::optional<Core::GlobalShortcut>& shortcut)
{
    entry.write(shortcut);
    ++m_revision;
}

void KeyboardShortcutsModel::assign(const ActionShortcutBinding& binding,
                                    const std::optional<Core::GlobalShortcut>& shortcut)
{
    if (const Base::Result<void> kept = m_actions.assign(shortcut, binding.actionID, binding.title); !kept)
        m_actionProblems.insert(binding.actionID, kept.error());
    else
        m_actionProblems.remove(binding.actionID);
}

} // namespace Features::Shortcuts
