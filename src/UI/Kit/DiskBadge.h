#pragma once

#include "UI/Kit/CapsuleBadge.h"

namespace UI {

// The small capsule the storage pages put beside sizes and counts, and a
// card at the right end of its header.
class DiskBadge : public CapsuleBadge {
public:
    DiskBadge(const QString& text, const QColor& tint, QWidget* parent = nullptr);
};

} // namespace UI
