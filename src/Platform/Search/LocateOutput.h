#pragma once

#include <QByteArray>
#include <QStringList>

namespace Platform::Linux {

// Splits what `plocate -0` prints, one path per NUL-terminated record, while
// it arrives in chunks. A record longer than any path can be is dropped
// whole rather than kept growing.
class LocateOutput {
public:
    static constexpr qsizetype longestRecord = 16 * 1024;

    // The paths the chunk completed.
    QStringList take(const QByteArray& chunk);
    // The last path when the output ended without its NUL.
    QStringList finish();

private:
    void complete(QByteArray record, QStringList& paths);

    QByteArray m_pending;
    bool m_overlong = false;
};

} // namespace Platform::Linux
