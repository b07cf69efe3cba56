#pragma once

#include <QByteArray>
#include <QList>

namespace Platform {

// The binary property list's checks and repairs around libplist 2.2, for
// every reader that hands the library a file from outside.
class LibplistGuard {
public:
    static bool isBinary(const QByteArray& bytes);
    // Walks the objects with bounds checks before libplist sees them. The
    // library aborts on some files (a text holding U+0000 trips an
    // assertion), so anything it could choke on, and any kind the settings
    // never use, is refused.
    static bool isSafe(const QByteArray& bytes);

    // The library passes dates as 32-bit seconds, which only reach 1933 to
    // 2069, while the file holds a double. Dates therefore travel through it
    // as their index in a side list: takeOutDates() puts each date's index in
    // its place and gives the seconds in order; putBackDates() does the
    // reverse on what the library wrote.
    static QList<double> takeOutDates(QByteArray& bytes);
    static void putBackDates(QByteArray& bytes, const QList<double>& seconds);
};

} // namespace Platform
