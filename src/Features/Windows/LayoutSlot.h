#pragma once

#include "Features/Windows/WindowPosition.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace Features::Windows {

// One app's place in a layout; the desktop-file id is what applying a
// layout matches running apps by.
struct LayoutSlot {
    QString desktopID;
    QString appName;
    WindowPosition position = WindowPosition::maximise;

    QJsonObject toJson() const;
    // None unless every key is there with its kind and a known position.
    static std::optional<LayoutSlot> fromJson(const QJsonObject& object);

    bool operator==(const LayoutSlot&) const = default;
};

} // namespace Features::Windows
