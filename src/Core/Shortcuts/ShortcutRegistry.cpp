#include "Core/Shortcuts/ShortcutRegistry.h"

#include "Base/Log/Log.h"
#include "Core/Shortcuts/HotKeyCenter.h"

namespace Core {

ShortcutRegistry::ShortcutRegistry(HotKeyRegistering& center, QObject* parent)
    : QObject(parent)
    , m_center(center)
{
}

std::optional<uint32_t> ShortcutRegistry::registerShortcut(const GlobalShortcut& shortcut, const QString& owner,
                                                           std::function<void()> handler)
{
    release(owner);
    if (const auto holding = holder(shortcut, owner)) {
        setRecord(owner, {shortcut, Status::duplicate(*holding), std::nullopt});
        Base::Log::shortcut().error("{} for {} is already used by {}", Base::pub(shortcut.displayString()), Base::pub(owner),
                              Base::pub(*holding));
        return std::nullopt;
    }
    const auto id = m_center.registerShortcut(shortcut, std::move(handler));
    setRecord(owner, {shortcut, id ? Status::active() : Status::taken(), id});
    return id;
}

void ShortcutRegistry::unregister(uint32_t id)
{
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
        if (it->hotKeyID == id) {
            const QString owner = it.key();
            release(owner);
            return;
        }
    }
    m_center.unregister(id);
}

void ShortcutRegistry::release(const QString& owner)
{
    const auto found = m_records.constFind(owner);
    if (found == m_records.cend())
        return;
    const std::optional<uint32_t> id = found->hotKeyID;
    m_records.erase(found);
    if (id)
        m_center.unregister(*id);
    emit recordsChanged();
}

std::optional<ShortcutRegistry::Record> ShortcutRegistry::record(const QString& owner) const
{
    const auto found = m_records.constFind(owner);
    if (found == m_records.cend())
        return std::nullopt;
    return *found;
}

std::optional<QString> ShortcutRegistry::holder(const GlobalShortcut& shortcut,
                                                const std::optional<QString>& excluding) const
{
    // The map keeps owners in ascending order, so the first match is the one.
    for (auto it = m_records.cbegin(); it != m_records.cend(); ++it) {
        if (it.key() != excluding && it->status == Status::active() && it->shortcut == shortcut)
            return it.key();
    }
    return std::nullopt;
}

void ShortcutRegistry::setRecord(const QString& owner, const Record& record)
{
    m_records.insert(owner, record);
    emit recordsChanged();
}

} // namespace Core
