#pragma once

#include <QHash>
#include <QString>

namespace Features::Palette {

// The registered HTTP status codes, with a sentence each for a person.
class HttpStatus {
public:
    struct Entry {
        QString phrase;  // the registry's description, annotations left off
        QString meaning; // one plain sentence, no final full stop

        bool operator==(const Entry&) const = default;
    };

    // Every registered code from 100 to 511; none for an unassigned code.
    static const QHash<int, Entry>& table();
};

} // namespace Features::Palette
