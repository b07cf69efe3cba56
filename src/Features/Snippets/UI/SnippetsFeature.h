#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Core {
class Defaults;
}

namespace Platform {
class Backends;
}

namespace UI {
struct FeatureContext;
}

namespace Features::Snippets {

class SnippetExpander;
class SnippetPaletteSource;
class SnippetService;

// Snippets: owns the service with its expander and the palette's snippet
// rows. The expander lends the clipboard, so it tells the clipboard history
// of each of its own writes. Brings the shell starting expansion at launch,
// stopping it at teardown, the main window's Snippets page, the settings'
// declarations and the rows at their palette slot; provides the others
// saving a text as a snippet and typing a text.
class SnippetsFeature : public Shell::FeatureModule {
public:
    SnippetsFeature(Platform::Backends& platform, Core::Defaults& defaults);
    ~SnippetsFeature() override;

    void install(UI::FeatureContext& context);

    SnippetService& service() { return *m_service; }
    SnippetPaletteSource& paletteSource() { return *m_paletteSource; }

private:
    std::unique_ptr<SnippetService> m_service;
    std::unique_ptr<SnippetPaletteSource> m_paletteSource;
    // Owned by the service.
    SnippetExpander* m_expander = nullptr;
};

} // namespace Features::Snippets
