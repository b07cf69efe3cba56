#include "Features/Palette/Rows/Web/WebSearchSource.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/WebSearch.h"
#include "Features/Palette/PaletteSettings.h"
#include "Features/Palette/Rows/Web/OpenAddressSource.h"
#include "Shell/Palette/PaletteWeights.h"
#include "Shell/Palette/TypedAnswer.h"

namespace Features::Palette {

namespace {

// The searches offered beside the default one, when the list has them.
const QStringList webFallbackCompanions{QStringLiteral("google"), QStringLiteral("duckduckgo"),
                                        QStringLiteral("wikipedia"), QStringLiteral("youtube")};

QList<Core::WebSearch> webFallbackCandidates(const QList<Core::WebSearch>& searches, const QString& defaultID)
{
    QList<Core::WebSearch> candidates;
    for (const Core::WebSearch& search : searches) {
        if (search.id == defaultID)
            candidates.append(search);
    }
    for (const Core::WebSearch& search : searches) {
        if (search.id != defaultID && webFallbackCompanions.contains(search.id))
            candidates.append(search);
    }
    return candidates.mid(0, WebSearchSource::fallbackLimit);
}

} // namespace

WebSearchSource::WebSearchSource(Core::Defaults& defaults, Platform::Pasteboard& pasteboard, Open open)
    : m_defaults(defaults)
    , m_pasteboard(pasteboard)
    , m_open(std::move(open))
{
}

std::optional<Shell::PaletteSource::Rows> WebSearchSource::answer(const QString& query)
{
    const auto parsed = Core::WebSearch::parse(query, PaletteSettings::webSearches(m_defaults.rules()));
    if (!parsed)
        return std::nullopt;
    if (std::optional<Shell::Action> row = rowFor(parsed->first, parsed->second, Shell::PaletteWeights::typedAnswer))
        return Rows{*row};
    return std::nullopt;
}

Shell::PaletteSource::Rows WebSearchSource::fallback(const QString& query)
{
    const QString terms = Core::WebSearch::trimmed(query);
    if (terms.isEmpty())
        return {};
    Rows rows;
    // A candidate without an address is left out, not replaced by a later one.
    const Core::SettingsRules& settings = m_defaults.rules();
    for (const Core::WebSearch& search :
         webFallbackCandidates(PaletteSettings::webSearches(settings), settings.read(PaletteSettings::defaultWebSearch))) {
        if (std::optional<Shell::Action> row = rowFor(search, terms, Shell::PaletteWeights::webSearchFallback))
            rows.append(*row);
    }
    return rows;
}

std::optional<Shell::Action> WebSearchSource::rowFor(const Core::WebSearch& search, const QString& terms,
                                                     int scoreOffset) const
{
    const std::optional<QUrl> url = address(search, terms);
    if (!url)
        return std::nullopt;
    return row(search, terms, *url, scoreOffset, m_pasteboard, m_open);
}

std::optional<QUrl> WebSearchSource::address(const Core::WebSearch& search, const QString& terms)
{
    const std::optional<QUrl> url = search.url(terms);
    return url && OpenAddressSource::isWebAddress(*url) ? url : std::nullopt;
}

Shell::Action WebSearchSource::row(const Core::WebSearch& search, const QString& terms, const QUrl& address,
                                   int scoreOffset, Platform::Pasteboard& pasteboard, const Open& open)
{
    return Shell::Action({.id = QStringLiteral("web.") + search.id,
                          .title = QStringLiteral("Search ") + search.name + QStringLiteral(" for \u201C") + terms
                              + QStringLiteral("\u201D"),
                          .symbol = QStringLiteral("magnifyingglass"),
                          .group = QStringLiteral("Search the web"),
                          .run =
                              [open, address] {
                                  if (open)
                                      open(address);
                              },
                          .subtitle = search.keyword + QLatin1Char(' ') + terms,
                          .remembers = false,
                          .scoreOffset = scoreOffset,
                          .alternate = Shell::ActionAlternate{
                              QStringLiteral("Copy the Link"), QStringLiteral("arrow.right.circle"),
                              Shell::TypedAnswer::copying(pasteboard, address.toString(QUrl::FullyEncoded))}});
}

} // namespace Features::Palette
