#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>
#include <optional>

namespace Features::Palette {

// The tools family: clipboard history, the colour picker, text from the
// screen, the shelf and keyboard cleaning, in that order. Each belongs to a
// feature made after the palette, which lends its row's run; a tool not lent
// has no row.
class ToolsPaletteSource : public Shell::PaletteSource {
public:
    struct Tools {
        // Opens the history over the window in front when the row runs.
        std::function<void()> openClipboard = {};
        std::function<void()> pickColour = {};
        std::function<void()> copyScreenText = {};
        // Why text cannot be read from the screen here, when it cannot.
        std::function<std::optional<QString>()> screenTextRequirement = {};
        std::function<void()> showShelf = {};
        struct Cleaning {
            std::function<bool()> isActive = {};
            // Ends a running cleaning, else starts one.
            std::function<void()> toggle = {};
            // Why the keyboard cannot be locked here, when it cannot.
            std::function<std::optional<QString>()> requirement = {};
        };
        Cleaning keyboardCleaning = {};
    };

    void lend(Tools tools) { m_tools = std::move(tools); }

    Rows rows(const Shell::PaletteOpening& opening) override;

    static Rows rows(const Tools& tools);

private:
    Tools m_tools;
};

} // namespace Features::Palette
