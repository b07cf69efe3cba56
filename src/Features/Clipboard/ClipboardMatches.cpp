#include "Features/Clipboard/ClipboardMatches.h"

namespace Features::Clipboard {

ClipboardMatches::ClipboardMatches(QList<ClipboardEntry> history, QList<qsizetype> places, QByteArray needle)
    : m_history(std::move(history))
    , m_places(std::move(places))
    , m_needle(std::move(needle))
{
}

qsizetype ClipboardMatches::rowOf(const QUuid& id) const
{
    for (qsizetype row = 0; row < m_places.size(); ++row)
        if (m_history.at(m_places.at(row)).id == id)
            return row;
    return -1;
}

} // namespace Features::Clipboard
