#include "UI/Kit/DiskBadge.h"

namespace UI {

namespace {
constexpr CapsuleBadge::Style diskBadgeStyle{11, QFont::Medium, 7, 2, 0.12};
} // namespace

DiskBadge::DiskBadge(const QString& text, const QColor& tint, QWidget* parent)
    : CapsuleBadge(text, tint, diskBadgeStyle, std::nullopt, parent)
{
}

} // namespace UI
