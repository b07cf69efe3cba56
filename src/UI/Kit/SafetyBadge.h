#pragma once

#include "Core/Storage/ReclaimableSafety.h"
#include "UI/Kit/CapsuleBadge.h"

namespace UI {

// The coloured capsule beside a reclaimable item that says how safe removing
// it is: green when it rebuilds itself, orange when it downloads again, red
// when it holds the person's data.
class SafetyBadge : public UI::CapsuleBadge {
public:
    explicit SafetyBadge(Core::ReclaimableSafety safety, std::optional<int> width = std::nullopt,
                         QWidget* parent = nullptr);

    Core::ReclaimableSafety safety() const { return m_safety; }

    static QString label(Core::ReclaimableSafety safety);
    static QColor colour(Core::ReclaimableSafety safety);

private:
    Core::ReclaimableSafety m_safety;
};

} // namespace UI
