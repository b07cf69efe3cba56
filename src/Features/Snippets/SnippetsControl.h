#pragma once

#include "Shell/Controls/Control.h"

namespace Core {
class SettingsRules;
}

namespace Features::Snippets {

class SnippetService;

// The snippets' switch in the Text and keyboard group of the controls. The
// expander types for the person, so missing Accessibility shows whether the
// switch is on or off.
class SnippetsControl {
public:
    static Shell::Control make(Core::SettingsRules& rules, SnippetService& service, bool accessibilityTrusted);
};

} // namespace Features::Snippets
