#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace Core {

// One audio device in the person's order of preference: matched by its
// unique id; the name is what it was called when added.
struct AudioPriorityEntry {
    QString uid;
    QString name;

    bool operator==(const AudioPriorityEntry&) const = default;

    QJsonObject toJson() const;
    // Nothing unless both members are texts.
    static std::optional<AudioPriorityEntry> fromJson(const QJsonObject& object);
};

} // namespace Core
