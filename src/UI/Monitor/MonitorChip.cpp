#include "UI/Monitor/MonitorChip.h"

#include <QPalette>

namespace UI {

namespace {
constexpr CapsuleBadge::Style monitorChipStyle{10, QFont::Medium, 6, 2, 0.07};
} // namespace

MonitorChip::MonitorChip(const QString& text, QWidget* parent)
    : CapsuleBadge(text, QPalette().color(QPalette::WindowText), monitorChipStyle, std::nullopt, parent)
{
}

} // namespace UI
