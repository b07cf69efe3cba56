#pragma once

// Section choices written as short text in tests: "system+ timer- network+"
// is System on, Timer off, Network on.

#include "Core/Settings/Records/PanelSectionPreference.h"

#include <QStringList>

namespace SectionListText {

inline QList<Core::PanelSectionPreference> preferences(const QString& text)
{
    QList<Core::PanelSectionPreference> result;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const auto section = Core::enumFromName<Core::PanelSection>(word.chopped(1));
        if (section)
            result.append({*section, word.endsWith(u'+')});
    }
    return result;
}

inline QString text(const QList<Core::PanelSectionPreference>& preferences)
{
    QStringList words;
    for (const Core::PanelSectionPreference& preference : preferences)
        words.append(Core::nameOf(preference.section) + (preference.isEnabled ? u'+' : u'-'));
    return words.join(u' ');
}

inline QList<Core::PanelSection> sections(const QString& text)
{
    QList<Core::PanelSection> result;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        if (const auto section = Core::enumFromName<Core::PanelSection>(word))
            result.append(*section);
    }
    return result;
}

inline QString text(const QList<Core::PanelSection>& sections)
{
    QStringList words;
    for (Core::PanelSection section : sections)
        words.append(Core::nameOf(section));
    return words.join(u' ');
}

} // namespace SectionListText
