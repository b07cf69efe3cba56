#include "App/FeatureModules.h"

namespace App {

FeatureModules::FeatureModules(UI::FeatureContext& context)
    : m_context(context)
{
}

// Last made, first dropped: a module may hold services of those made before it.
FeatureModules::~FeatureModules()
{
    while (!m_modules.empty())
        m_modules.pop_back();
}

} // namespace App
