#pragma once

namespace Shell {
class Contributions;
}

namespace Features::Palette {

class AppIndex;

// What the launcher sources bring the shell: the app index is built in the
// background at its place in the launch, so the first palette opening does
// not wait for it.
class LauncherSourcesFeature {
public:
    static void registerWith(Shell::Contributions& contributions, AppIndex& appIndex);
};

} // namespace Features::Palette
