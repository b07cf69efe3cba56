#pragma once

#include "Base/Result.h"
#include "Features/Shortcuts/ActionShortcutBinding.h"

#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

namespace Platform {
class UserDefaults;
}

namespace Features::Shortcuts {

// One of the application's own shortcuts that an action may not take, with
// the name the refusal uses.
struct ReservedShortcut {
    QString name;
    Core::GlobalShortcut shortcut;
};

// The global shortcuts bound to palette actions, kept under
// "palette.actionShortcuts" as compact JSON data. It knows nothing of hot
// keys: after every committed change it calls `apply`, which the registrar
// installs. GUI thread only.
class ActionShortcutStore : public QObject {
    Q_OBJECT
public:
    static const QString key;
    // Where a stored list that cannot be read is kept before it is replaced.
    static const QString unreadableKey;

    struct Storage {
        std::function<std::optional<QByteArray>()> load;
        // None removes the stored value.
        std::function<void(const std::optional<QByteArray>&)> save;
        // Keeps bytes that did not decode, so a commit never loses them.
        std::function<void(const QByteArray&)> keepUnreadable = {};

        static Storage in(Platform::UserDefaults& store);
    };

    explicit ActionShortcutStore(Storage storage, QObject* parent = nullptr);

    const QList<ActionShortcutBinding>& bindings() const { return m_bindings; }
    const QSet<QString>& unavailable() const { return m_unavailable; }
    void setUnavailable(const QSet<QString>& ids);

    std::function<void()> apply;

    std::optional<ActionShortcutBinding> binding(const QString& actionID) const;
    // Binds, rebinds or (with none) clears; refused with a sentence when the
    // shortcut is in use, and then nothing changes.
    Base::Result<void> set(const std::optional<Core::GlobalShortcut>& shortcut, const QString& actionID,
                               const QString& title, const QList<ReservedShortcut>& reserved);
    void remove(const QString& actionID);
    // Another action's binding is named before a reserved shortcut.
    std::optional<QString> conflict(const Core::GlobalShortcut& shortcut, const QString& actionID,
                                    const QList<ReservedShortcut>& reserved) const;

signals:
    void bindingsChanged();
    void unavailableChanged();

private:
    void commit(QList<ActionShortcutBinding> bindings);

    Storage m_storage;
    QList<ActionShortcutBinding> m_bindings;
    QSet<QString> m_unavailable;
    std::optional<QByteArray> m_unreadable;
};

} // namespace Features::Shortcuts
