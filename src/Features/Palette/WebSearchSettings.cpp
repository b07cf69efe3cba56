#include "Features/Palette/WebSearchSettings.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/PaletteSettings.h"

namespace Features::Palette {

WebSearchSettings::WebSearchSettings(Core::Defaults& defaults)
    : m_defaults(defaults)
    , m_custom(defaults.rules().read(PaletteSettings::customWebSearches))
    , m_defaultID(defaults.rules().read(PaletteSettings::defaultWebSearch))
{
}

QList<Core::WebSearch> WebSearchSettings::choices() const
{
    return PaletteSettings::webSearches(m_defaults.rules());
}

void WebSearchSettings::setDefaultID(const QString& id)
{
    if (id == m_defaultID)
        return;
    m_defaultID = id;
    m_defaults.rules().write(PaletteSettings::defaultWebSearch, id);
}

void WebSearchSettings::add(const Core::WebSearch& search)
{
    m_custom.append(search);
    m_defaults.rules().write(PaletteSettings::customWebSearches, m_custom);
}

void WebSearchSettings::remove(const QString& id)
{
    m_custom.removeIf([&id](const Core::WebSearch& search) { return search.id == id; });
    m_defaults.rules().write(PaletteSettings::customWebSearches, m_custom);
}

} // namespace Features::Palette
