#pragma once

#include <QByteArray>

namespace Platform::Linux {

// Walks a binary property list with bounds checks before libplist sees it.
// The library aborts on some well-formed-looking files (a text holding
// U+0000 trips an assertion), so anything it could choke on, and any kind
// the settings never use, is refused here.
class BinaryPropertyListCheck {
public:
    static bool isBinary(const QByteArray& bytes);
    static bool isSafe(const QByteArray& bytes);
};

} // namespace Platform::Linux
