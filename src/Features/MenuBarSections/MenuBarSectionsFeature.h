#pragma once

namespace Shell {
class Contributions;
}

namespace Features::MenuBarSections {

class MenuBarSectionsService;

// What the icon hiding brings the shell: its service, which the launcher
// starts when "menuBarSections.enabled" asks for it.
class MenuBarSectionsFeature {
public:
    static void registerWith(Shell::Contributions& contributions, MenuBarSectionsService& service);
};

} // namespace Features::MenuBarSections
