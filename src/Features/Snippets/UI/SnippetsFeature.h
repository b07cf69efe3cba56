#pragma once

namespace Shell {
class Contributions;
}

namespace Features::Snippets {

class SnippetService;

// What snippets bring the shell: starting expansion at launch, stopping it
// at teardown, and the main window's Snippets page.
class SnippetsFeature {
public:
    static void registerWith(Shell::Contributions& contributions, SnippetService& service);
};

} // namespace Features::Snippets
