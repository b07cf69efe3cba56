#pragma once

#include "Features/SystemMonitor/Page/SystemCardFace.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace UI {
class PageCard;
}

namespace Features::SystemMonitor {

// One card of the System page drawn from its face; a new face redraws it,
// the same face again changes nothing. As tall as its grid row.
class SystemCardView : public QWidget {
public:
    // The machine card's buttons; other cards have none.
    struct Actions {
        std::function<void()> runHealthCheck;
        std::function<void()> openHealth;
    };

    explicit SystemCardView(Actions actions = {}, QWidget* parent = nullptr);

    void setFace(const SystemCardFace& face);
    const std::optional<SystemCardFace>& face() const { return m_face; }
    UI::PageCard* card() const { return m_card; }

private:
    QWidget* content(const SystemCardFace& face);

    Actions m_actions;
    QVBoxLayout* m_layout;
    UI::PageCard* m_card = nullptr;
    std::optional<SystemCardFace> m_face;
};

} // namespace Features::SystemMonitor
