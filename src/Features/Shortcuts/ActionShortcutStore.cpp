#include "Features/Shortcuts/ActionShortcutStore.h"

#include "Base/Log/Log.h"
#include "Platform/Settings/SettingsValue.h"
#include "Platform/Settings/UserDefaults.h"

#include <QCollator>

#include <algorithm>

namespace Features::Shortcuts {

const QString ActionShortcutStore::key = QStringLiteral("palette.actionShortcuts");
const QString ActionShortcutStore::unreadableKey = QStringLiteral("palette.actionShortcuts.unreadable");

ActionShortcutStore::Storage ActionShortcutStore::Storage::in(Platform::UserDefaults& store)
{
    return {
        .load = [&store]() -> std::optional<QByteArray> {
            const auto value = store.object(key);
            return value ? value->toData() : std::nullopt;
        },
        .save = [&store](const std::optional<QByteArray>& data) {
            if (data)
                store.setObject(key, *data);
            else
                store.removeObject(key);
        },
        .keepUnreadable = [&store](const QByteArray& data) { store.setObject(unreadableKey, data); },
    };
}

ActionShortcutStore::ActionShortcutStore(Storage storage, QObject* parent)
    : QObject(parent)
    , m_storage(std::move(storage))
{
    const std::optional<QByteArray> data = m_storage.load ? m_storage.load() : std::nullopt;
    if (!data)
        return;
    if (auto decoded = ActionShortcutBinding::decodeList(*data))
        m_bindings = std::move(*decoded);
    else
        m_unreadable = data;
}

void ActionShortcutStore::setUnavailable(const QSet<QString>& ids)
{
    if (ids == m_unavailable)
        return;
    m_unavailable = ids;
    emit unavailableChanged();
}

std::optional<ActionShortcutBinding> ActionShortcutStore::binding(const QString& actionID) const
{
    for (const ActionShortcutBinding& binding : m_bindings)
        if (binding.actionID == actionID)
            return binding;
    return std::nullopt;
}

Base::Result<void> ActionShortcutStore::set(const std::optional<Core::GlobalShortcut>& shortcut,
                                            const QString& actionID, const QString& title,
                                            const QList<ReservedShortcut>& reserved)
{
    if (!shortcut) {
        remove(actionID);
        return {};
    }
    if (auto sentence = conflict(*shortcut, actionID, reserved))
        return Base::failure(*sentence);
    QList<ActionShortcutBinding> bindings;
    for (const ActionShortcutBinding& binding : m_bindings)
        if (binding.actionID != actionID)
            bindings.append(binding);
    bindings.append({actionID, *shortcut, title});
    commit(std::move(bindings));
    return {};
}

void ActionShortcutStore::remove(const QString& actionID)
{
    const auto isThatAction = [&actionID](const ActionShortcutBinding& binding) { return binding.actionID == actionID; };
    if (std::none_of(m_bindings.cbegin(), m_bindings.cend(), isThatAction))
        return;
    QList<ActionShortcutBinding> bindings = m_bindings;
    bindings.removeIf(isThatAction);
    commit(std::move(bindings));
}

std::optional<QString> ActionShortcutStore::conflict(const Core::GlobalShortcut& shortcut, const QString& actionID,
                                                     const QList<ReservedShortcut>& reserved) const
{
    for (const ActionShortcutBinding& binding : m_bindings)
        if (binding.shortcut == shortcut && binding.actionID != actionID)
            return shortcut.displayString() + QStringLiteral(" already runs ") + binding.title + u'.';
    for (const ReservedShortcut& entry : reserved)
        if (entry.shortcut == shortcut)
            return shortcut.displayString() + QStringLiteral(" is Tessary's shortcut for ") + entry.name + u'.';
    return std::nullopt;
}

void ActionShortcutStore::commit(QList<ActionShortcutBinding> bindings)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(bindings.begin(), bindings.end(),
                     [&collator](const ActionShortcutBinding& a, const ActionShortcutBinding& b) {
                         return collator.compare(a.title, b.title) < 0;
                     });
    m_bindings = std::move(bindings);
    emit bindingsChanged();
    if (m_unreadable) {
        // The person's earlier list did not decode: keep it before it is replaced.
        Base::Log::settings().error("The stored action shortcuts could not be read; kept under {} before saving",
                                    Base::pub(unreadableKey));
        if (m_storage.keepUnreadable)
            m_storage.keepUnreadable(*m_unreadable);
        m_unreadable.reset();
    }
    if (m_storage.save)
        m_storage.save(m_bindings.isEmpty() ? std::nullopt : std::optional(ActionShortcutBinding::encodeList(m_bindings)));
    if (apply)
        apply();
}

} // namespace Features::Shortcuts
