#pragma once

#include "Core/InputTap/InputEventKind.h"
#include "Platform/Input/Tap/ScrollFields.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace Core {

// A snapshot of one system event as consumers see it. Fields not filled for
// the kind are zero, false or empty: the pointer of a `mouseMoved` is in
// `pointX` and `pointY` only, that of a click or drag in `location` only.
struct InputEvent {
    InputEventKind kind = InputEventKind::keyDown;
    uint64_t timestamp = 0;
    int64_t button = 0;               // mouse-button kinds
    uint64_t flags = 0;
    int64_t keyCode = 0;              // key kinds and flagsChanged
    Platform::ScrollFields scroll;    // scroll
    std::optional<QString> frontmostDesktopID;
    bool isAutorepeat = false;        // key kinds and flagsChanged
    QPointF location;                 // mouse-button kinds
    double pointX = 0;                // mouseMoved
    double pointY = 0;

    bool operator==(const InputEvent&) const = default;
};

} // namespace Core
