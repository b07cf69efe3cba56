#pragma once

#include "Base/Files/FileDescriptor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

#include <sys/types.h>

namespace Platform::Linux {

// A /proc or sysfs file read again and again through one descriptor. The
// kernel makes such a text afresh on every read from its start, so a
// reading costs no open, path walk or close, and once the buffer has grown
// to the text's size nothing is allocated either. Used from one thread at a
// time.
class KeptOpenFile {
public:
    // At most `cap` bytes of the file are read.
    explicit KeptOpenFile(const QString& path, qsizetype cap = 64 * 1024);

    // The whole text as it is now, valid until the next read or close;
    // nothing when the file cannot be opened or read. A failed read opens
    // the file again once (a device that went away and came back); a file
    // that is missing is looked for again at the next read.
    std::optional<QByteArrayView> read();
    // The text as one whole number, as sysfs gives a figure; nothing when
    // the file cannot be read or holds anything else (a sign included).
    std::optional<quint64> readNumber();
    // Whether the text may differ from the last read, for a kernel file that
    // marks its changes for poll (a mount table, as a mount comes or goes):
    // the mark is taken, so it answers yes once per change. Another file's
    // text, or one not open, may always have changed.
    bool mayHaveChanged();
    void close();
    bool isOpen() const { return m_file.isValid(); }

private:
    bool open();
    bool readFromStart();
    bool stillAtItsPath() const;

    QByteArray m_path;
    qsizetype m_cap;
    Base::FileDescriptor m_file;
    QByteArray m_buffer; // grown, never shrunk; m_filled bytes are the text
    qsizetype m_filled = 0;
    // An ordinary file (a copy of a kernel tree) can be replaced or removed
    // while kept open, which a kernel file reports through its reads; only
    // for those is the path looked up again at each read.
    bool m_checksPath = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace Platform::Linux
