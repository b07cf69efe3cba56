#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Trash {

class TrashEmptier;
class TrashEmptyingControl;

// What Trash brings the shell: the status menu's "Empty Trash…", unavailable
// while a request runs, which asks before emptying and says the outcome on
// the overlay, and the same for other features' Empty Trash controls.
class TrashFeature : public Shell::FeatureModule {
public:
    explicit TrashFeature(Platform::Backends& platform);
    ~TrashFeature() override;

    void install(UI::FeatureContext& context);

private:
    std::unique_ptr<TrashEmptier> m_emptier;
    std::unique_ptr<TrashEmptyingControl> m_control;
};

} // namespace Features::Trash
