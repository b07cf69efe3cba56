#pragma once

#include <QHash>
#include <QString>
#include <QUuid>

namespace Features::Clipboard {

struct ClipboardEntry;

// The preview and size texts of the entries a list shows. A text's are
// worked out once, when the entry first shows, not at every paint: counting
// the graphemes and lines of a long text takes a while. A files entry's are
// worked out each time, as its files may have gone since.
class ClipboardRowTexts {
public:
    struct Texts {
        QString preview;
        QString size;
    };

    Texts of(const ClipboardEntry& entry);
    // How many texts were worked out so far.
    int workedOut() const { return m_workedOut; }

private:
    struct Kept {
        QString text; // shared with the entry's, not copied
        Texts texts;
    };
    QHash<QUuid, Kept> m_kept;
    int m_workedOut = 0;
};

} // namespace Features::Clipboard
