#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Platform {

// One keyboard input source as the system lists it.
struct KeyboardInputSource {
    QString id;
    // The source's description; the identifier where it has none.
    QString name;
    // Language tags, the main one first; empty when the source gives none.
    QStringList languages;

    bool operator==(const KeyboardInputSource&) const = default;
};

// The keyboard input sources the person enabled, the selected one, switching
// between them and following changes. GUI thread only.
class InputSources {
public:
    virtual ~InputSources() = default;

    // The enabled, selectable sources in the system's order; empty when the
    // system gives none.
    virtual QList<KeyboardInputSource> enabled() = 0;
    // The selected source; nothing when there is none.
    virtual std::optional<KeyboardInputSource> current() = 0;
    // Switches to the enabled source with this id: nothing when none has it,
    // else the system's status, 0 when it switched.
    virtual std::optional<int> select(const QString& id) = 0;
    // Calls `selected` when the selected source may have changed and
    // `listChanged` when the enabled ones may have, until stopWatching().
    // False when changes cannot be followed here.
    virtual bool watch(std::function<void()> selected, std::function<void()> listChanged) = 0;
    virtual void stopWatching() = 0;
};

} // namespace Platform
