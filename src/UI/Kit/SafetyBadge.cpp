#include "UI/Kit/SafetyBadge.h"

#include "Core/Appearance/Tint.h"

namespace UI {

namespace {
constexpr UI::CapsuleBadge::Style safetyBadgeStyle{9, QFont::DemiBold, 6, 2, 0.15};
} // namespace

SafetyBadge::SafetyBadge(Core::ReclaimableSafety safety, std::optional<int> width, QWidget* parent)
    : UI::CapsuleBadge(label(safety), colour(safety), safetyBadgeStyle, width, parent)
    , m_safety(safety)
{
}

QString SafetyBadge::label(Core::ReclaimableSafety safety)
{
    switch (safety) {
    case Core::ReclaimableSafety::regenerates: return QStringLiteral("Rebuilds itself");
    case Core::ReclaimableSafety::redownloads: return QStringLiteral("Downloads again");
    case Core::ReclaimableSafety::losesState: return QStringLiteral("Holds real data");
    }
    return {};
}

QColor SafetyBadge::colour(Core::ReclaimableSafety safety)
{
    switch (safety) {
    case Core::ReclaimableSafety::regenerates: return Core::Tints::colour(Core::Tint::green);
    case Core::ReclaimableSafety::redownloads: return Core::Tints::colour(Core::Tint::orange);
    case Core::ReclaimableSafety::losesState: return QColor(0xe0, 0x3e, 0x36);
    }
    return {};
}

} // namespace UI
