#pragma once

#include "Core/Shortcuts/HotKeyRegistering.h"

#include <QMap>
#include <QObject>
#include <QString>

namespace Core {

// The one place through which features bind global shortcuts. Each binding
// belongs to an owner, a fixed slot name such as "hubShortcut" or "action."
// followed by a palette action's id. GUI thread only.
class ShortcutRegistry : public QObject {
    Q_OBJECT
public:
    struct Status {
        enum class Kind { duplicate, active, taken };

        Kind kind = Kind::active;
        QString duplicateOf; // the owner holding the same shortcut, for Duplicate

        static Status duplicate(const QString& holder) { return {Kind::duplicate, holder}; }
        static Status active() { return {Kind::active, {}}; }
        static Status taken() { return {Kind::taken, {}}; }
        bool operator==(const Status&) const = default;
    };

    struct Record {
        GlobalShortcut shortcut; // what the owner asked for
        Status status;
        std::optional<uint32_t> hotKeyID; // only while active
        bool operator==(const Record&) const = default;
    };

    explicit ShortcutRegistry(HotKeyRegistering& center, QObject* parent = nullptr);

    // Binds the owner's shortcut, releasing its earlier one first; the hot-key
    // id when it is live.
    std::optional<uint32_t> registerShortcut(const GlobalShortcut& shortcut, const QString& owner,
                                             std::function<void()> handler);
    // Drops the binding holding this hot-key id, record included.
    void unregister(uint32_t id);
    void release(const QString& owner);

    std::optional<Record> record(const QString& owner) const;
    const QMap<QString, Record>& records() const { return m_records; }

    // The first owner, in string order, other than `excluding` that holds an
    // equal shortcut live.
    std::optional<QString> holder(const GlobalShortcut& shortcut, const std::optional<QString>& excluding) const;

signals:
    void recordsChanged();

private:
    void setRecord(const QString& owner, const Record& record);

    HotKeyRegistering& m_center;
    QMap<QString, Record> m_records;
};

} // namespace Core
