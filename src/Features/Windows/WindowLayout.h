#pragma once

#include "Features/Windows/LayoutSlot.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Windows {

// A named arrangement: which position each app's main window takes, in the
// order the apps were found when it was captured.
struct WindowLayout {
    QUuid id;
    QString name;
    QList<LayoutSlot> layoutSlots; // "slots" is a Qt keyword

    // The line under the layout's name.
    QString summary() const;

    QJsonObject toJson() const;
    static std::optional<WindowLayout> fromJson(const QJsonObject& object);

    bool operator==(const WindowLayout&) const = default;
};

} // namespace Features::Windows
