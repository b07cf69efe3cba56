#pragma once

namespace Shell {
class Contributions;
}

namespace App {

class Composition;

// Every feature of the build adds what it brings to `contributions`, given
// the shared services it needs from `services`.
void registerFeatures(Shell::Contributions& contributions, Composition& services);

} // namespace App
