#pragma once

#include "Features/Clipboard/ClipboardEntry.h"

#include <QByteArray>
#include <QList>
#include <QUuid>

#include <iterator>

namespace Features::Clipboard {

// The history entries a search found, as places in one shared snapshot of
// the history: a keystroke hands the panel its rows without copying a single
// entry, and a longer query searches only among the entries the shorter one
// found.
class ClipboardMatches {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ClipboardEntry;
        using difference_type = qsizetype;
        using pointer = const ClipboardEntry*;
        using reference = const ClipboardEntry&;

        const_iterator(const ClipboardMatches& matches, qsizetype row) : m_matches(&matches), m_row(row) {}
        reference operator*() const { return m_matches->at(m_row); }
        const_iterator& operator++()
        {
            ++m_row;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_row == other.m_row; }

    private:
        const ClipboardMatches* m_matches;
        qsizetype m_row;
    };

    ClipboardMatches() = default;
    // `needle` is the folded query that found them: empty when all match.
    ClipboardMatches(QList<ClipboardEntry> history, QList<qsizetype> places, QByteArray needle);

    qsizetype size() const { return m_places.size(); }
    bool isEmpty() const { return m_places.isEmpty(); }
    const ClipboardEntry& at(qsizetype row) const { return m_history.at(m_places.at(row)); }
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }
    // The row showing the entry with this id, or -1.
    qsizetype rowOf(const QUuid& id) const;

    const QList<ClipboardEntry>& history() const { return m_history; }
    const QList<qsizetype>& places() const { return m_places; }
    const QByteArray& needle() const { return m_needle; }

private:
    QList<ClipboardEntry> m_history;
    QList<qsizetype> m_places;
    QByteArray m_needle;
};

} // namespace Features::Clipboard
