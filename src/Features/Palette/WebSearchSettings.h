#pragma once

#include "Core/Settings/Records/WebSearch.h"

#include <QList>
#include <QString>

namespace Core {
class Defaults;
}

namespace Features::Palette {

// The state of the Web searches settings section: loaded once when the
// section is made, written straight to the settings at each change.
class WebSearchSettings {
public:
    explicit WebSearchSettings(Core::Defaults& defaults);

    const QList<Core::WebSearch>& custom() const { return m_custom; }
    const QString& defaultID() const { return m_defaultID; }
    // The picker's choices: the effective list, read afresh.
    QList<Core::WebSearch> choices() const;

    void setDefaultID(const QString& id);
    // Appends the search and writes the whole list.
    void add(const Core::WebSearch& search);
    // Removes every search with this id and writes the whole list; the
    // default id stays as it is, even when it named the removed search.
    void remove(const QString& id);

private:
    Core::Defaults& m_defaults;
    QList<Core::WebSearch> m_custom;
    QString m_defaultID;
};

} // namespace Features::Palette
