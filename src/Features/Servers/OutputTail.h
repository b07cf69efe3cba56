#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>

namespace Features::Servers {

// The last 16384 bytes an ssh wrote on standard error, for its failure's
// reason. Any thread may append or read.
class OutputTail {
public:
    static constexpr qsizetype capacity = 16384;

    void append(const QByteArray& bytes);
    // As UTF-8, invalid sequences (a character cut at the front) replaced.
    QString text() const;

private:
    mutable std::mutex m_lock;
    QByteArray m_data;
};

} // namespace Features::Servers
