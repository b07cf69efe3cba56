#pragma once

#include <QByteArray>

#include <functional>

namespace Base {

// Drains the read end of one pipe as data arrives, handing each chunk on, so
// a program never blocks on a full pipe. Does not own the descriptor.
class PipeReader {
public:
    using DataHandler = std::function<void(const QByteArray& chunk)>;

    PipeReader(int descriptor, DataHandler onData);

    // The descriptor to wait on, or -1 once stopped.
    int descriptor() const { return m_finished ? -1 : m_descriptor; }
    bool finished() const { return m_finished; }

    // Reads what is available now, at most about a mebibyte, so the caller's
    // deadline is looked at in between; end of file stops the reader.
    void readAvailable();
    // Stops reading; later calls have no effect.
    void stop() { m_finished = true; }

private:
    int m_descriptor;
    DataHandler m_onData;
    bool m_finished;
};

} // namespace Base
