#pragma once

#include "Shell/FeatureModule.h"

#include <memory>
#include <utility>
#include <vector>

namespace UI {
struct FeatureContext;
}

namespace App {

// The feature modules of the build, made one after another in the feature
// list's order, each installed as soon as it is made, and dropped in reverse.
class FeatureModules {
public:
    explicit FeatureModules(UI::FeatureContext& context);
    ~FeatureModules();
    FeatureModules(const FeatureModules&) = delete;
    FeatureModules& operator=(const FeatureModules&) = delete;

    UI::FeatureContext& context() const { return m_context; }

    // Makes the module from what it needs, then installs it.
    template <typename Module, typename... Needs> Module& add(Needs&&... needs)
    {
        auto module = std::make_unique<Module>(std::forward<Needs>(needs)...);
        Module& made = *module;
        m_modules.push_back(std::move(module));
        made.install(m_context);
        return made;
    }

    // The module of this type; nothing when the build has none.
    template <typename Module> Module* find() const
    {
        for (const std::unique_ptr<Shell::FeatureModule>& module : m_modules) {
            if (auto* found = dynamic_cast<Module*>(module.get()))
                return found;
        }
        return nullptr;
    }

private:
    UI::FeatureContext& m_context;
    std::vector<std::unique_ptr<Shell::FeatureModule>> m_modules;
};

} // namespace App
