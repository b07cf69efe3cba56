#pragma once

#include "App/FeatureModules.h"
#include "Support/FakeFilePicker.h"
#include "UI/FeatureContext.h"

#include <memory>

namespace App {
class Composition;
}

namespace Core {
class CoreServices;
class Defaults;
}

namespace Platform::Fake {
class FakeBackends;
}

namespace Shell {
class Contributions;
}

// A feature module's whole context on fakes: the application composed with
// no features, into which a test installs the modules it needs one by one,
// as the feature list does.
class FeatureTestContext {
public:
    explicit FeatureTestContext(Platform::Fake::FakeBackends& fakes);
    FeatureTestContext();
    ~FeatureTestContext();

    UI::FeatureContext& context();
    Platform::Fake::FakeBackends& fakes();
    Shell::Contributions& contributions();
    Core::Defaults& defaults();
    Core::CoreServices& core();
    UI::HUD& hud();
    App::Composition& composition();
    // What the features' choosers answer.
    FakeFilePicker& filePicker();

    template <typename Module, typename... Needs> Module& install(Needs&&... needs);

private:
    Platform::Fake::FakeBackends& m_fakes;
    FakeFilePicker m_filePicker;
    std::unique_ptr<App::Composition> m_composition;
    App::FeatureModules* m_modules = nullptr;
};

template <typename Module, typename... Needs> Module& FeatureTestContext::install(Needs&&... needs)
{
    return m_modules->add<Module>(std::forward<Needs>(needs)...);
}
