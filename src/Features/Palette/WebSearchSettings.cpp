#include "Features/Palette/WebSearchSettings.h"

#include "Core/Settings/Defaults.h"

namespace Features::Palette {

WebSearchSettings::WebSearchSettings(Core::Defaults& defaults)
    : m_defaults(defaults)
    , m_custom(defaults.customWebSearches())
    , m_defaultID(defaults.defaultWebSearchID())
{
}

QList<Core::WebSearch> WebSearchSettings::choices() const
{
    return m_defaults.webSearches();
}

void WebSearchSettings::setDefaultID(const QString& id)
{
    if (id == m_defaultID)
        return;
    m_defaultID = id;
    m_defaults.setDefaultWebSearchID(id);
}

void WebSearchSettings::add(const Core::WebSearch& search)
{
    m_custom.append(search);
    m_defaults.setCustomWebSearches(m_custom);
}

void WebSearchSettings::remove(const QString& id)
{
    m_custom.removeIf([&id](const Core::WebSearch& search) { return search.id == id; });
    m_defaults.setCustomWebSearches(m_custom);
}

} // namespace Features::Palette
