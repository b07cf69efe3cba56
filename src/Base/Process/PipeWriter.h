#pragma once

#include <QByteArray>

namespace Base {

// Writes bytes to the write end of a non-blocking pipe as it drains. A write
// that fails (the program closed its input or exited) ends the writing; it
// never raises SIGPIPE. Does not own the descriptor.
class PipeWriter {
public:
    PipeWriter(int descriptor, QByteArray data);

    // The descriptor to wait on, or -1 when nothing is left to write.
    int descriptor() const { return done() ? -1 : m_descriptor; }
    bool done() const { return m_failed || m_descriptor < 0 || m_written >= m_data.size(); }
    bool failed() const { return m_failed; }

    void writeAvailable();
    // Gives up on what is left, before the descriptor is closed.
    void abandon() { m_descriptor = -1; }

private:
    int m_descriptor;
    QByteArray m_data;
    qsizetype m_written = 0;
    bool m_failed = false;
};

} // namespace Base
