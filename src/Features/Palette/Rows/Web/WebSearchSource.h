#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <QUrl>

#include <functional>

namespace Core {
class Defaults;
struct WebSearch;
} // namespace Core

namespace Platform {
class Pasteboard;
}

namespace Features::Palette {

// Searching the web from the palette: a search's keyword followed by words
// ("g rust traits") gives one row, the last typed answer tried; a query
// nothing else answered gives up to four rows, the default search first and
// then its companions. The searches are read from the settings at each call.
class WebSearchSource : public Shell::PaletteSource {
public:
    // Opens an address in the default browser.
    using Open = std::function<void(const QUrl&)>;

    WebSearchSource(Core::Defaults& defaults, Platform::Pasteboard& pasteboard, Open open);

    std::optional<Rows> answer(const QString& query) override;
    Rows fallback(const QString& query) override;

    // The search's address for the terms; nothing when it is no http or https
    // address. The terms never go in unencoded.
    static std::optional<QUrl> address(const Core::WebSearch& search, const QString& terms);
    static Shell::Action row(const Core::WebSearch& search, const QString& terms, const QUrl& address, int scoreOffset,
                             Platform::Pasteboard& pasteboard, const Open& open);

    static constexpr int fallbackLimit = 4;

private:
    std::optional<Shell::Action> rowFor(const Core::WebSearch& search, const QString& terms, int scoreOffset) const;

    Core::Defaults& m_defaults;
    Platform::Pasteboard& m_pasteboard;
    Open m_open;
};

} // namespace Features::Palette
