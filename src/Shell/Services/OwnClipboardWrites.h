#pragma once

namespace Shell {

// Tells the clipboard history that what is on the clipboard now was written
// by this program (a snippet being expanded, a generated secret), so that it
// records none of it; the clipboard feature provides it.
class OwnClipboardWrites {
public:
    virtual ~OwnClipboardWrites() = default;

    virtual void wroteOwn() = 0;
};

} // namespace Shell
