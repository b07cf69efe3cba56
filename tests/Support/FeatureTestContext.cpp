#include "Support/FeatureTestContext.h"

#include "App/Composition.h"
#include "Platform/Fake/FakeBackends.h"

FeatureTestContext::FeatureTestContext(Platform::Fake::FakeBackends& fakes)
    : m_fakes(fakes)
    , m_composition(std::make_unique<App::Composition>(fakes, App::Composition::FeatureMaker{}, &m_filePicker))
    , m_modules(&m_composition->modules())
{
}

FeatureTestContext::FeatureTestContext()
    : FeatureTestContext(Platform::Fake::FakeBackends::installed())
{
}

FeatureTestContext::~FeatureTestContext() = default;

UI::FeatureContext& FeatureTestContext::context() { return m_composition->modules().context(); }
Platform::Fake::FakeBackends& FeatureTestContext::fakes() { return m_fakes; }
Shell::Contributions& FeatureTestContext::contributions() { return m_composition->contributions(); }
Core::Defaults& FeatureTestContext::defaults() { return m_composition->defaults(); }
Core::CoreServices& FeatureTestContext::core() { return m_composition->core(); }
UI::HUD& FeatureTestContext::hud() { return m_composition->hud(); }
App::Composition& FeatureTestContext::composition() { return *m_composition; }
FakeFilePicker& FeatureTestContext::filePicker() { return m_filePicker; }
