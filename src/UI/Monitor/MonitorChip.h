#pragma once

#include "UI/Kit/CapsuleBadge.h"

namespace UI {

// A short label at 10 on a light capsule of the text colour.
class MonitorChip : public CapsuleBadge {
public:
    explicit MonitorChip(const QString& text, QWidget* parent = nullptr);
};

} // namespace UI
