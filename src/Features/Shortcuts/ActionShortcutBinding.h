#pragma once

#include "Base/Result.h"
#include "Core/Shortcuts/GlobalShortcut.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QJsonObject;

namespace Features::Shortcuts {

// A palette action bound to a global shortcut. The title is the action's at
// the time of binding: it names the action in sentences and sorts the list.
struct ActionShortcutBinding {
    QString actionID;
    Core::GlobalShortcut shortcut;
    QString title;

    bool operator==(const ActionShortcutBinding&) const = default;

    // Compact JSON with the members in their stored order ("actionID",
    // "shortcut", "title"; the shortcut's "keyCode", "carbonModifiers",
    // "character"), which settings exports read as it stands.
    static QByteArray encodeList(const QList<ActionShortcutBinding>& bindings);
    // All or nothing: one object lacking a member makes the whole list unreadable.
    static Base::Result<QList<ActionShortcutBinding>> decodeList(const QByteArray& bytes);
    static std::optional<ActionShortcutBinding> fromJson(const QJsonObject& object);
};

} // namespace Features::Shortcuts
