#pragma once

#include "Shell/FeatureModule.h"

#include <functional>
#include <memory>

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Trash {

class TrashEmptier;

// What Trash brings the shell: the status menu's "Empty Trash…", unavailable
// while a request runs, which asks before emptying and says the outcome on
// the overlay.
class TrashFeature : public Shell::FeatureModule {
public:
    explicit TrashFeature(Platform::Backends& platform);
    ~TrashFeature() override;

    void install(UI::FeatureContext& context);

    TrashEmptier& emptier() { return *m_emptier; }
    // Asks before emptying and tells the outcome, as the menu's line does;
    // for other features' Empty Trash controls. Nothing before `install`.
    void beginEmptying() const
    {
        if (m_begin)
            m_begin();
    }

private:
    std::unique_ptr<TrashEmptier> m_emptier;
    std::function<void()> m_begin;
};

} // namespace Features::Trash
