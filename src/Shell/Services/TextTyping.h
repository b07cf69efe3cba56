#pragma once

#include <QString>

namespace Shell {

// Types a text into the window in front, as snippets are typed; the
// snippets feature provides it.
class TextTyping {
public:
    virtual ~TextTyping() = default;

    virtual void type(const QString& text) = 0;
};

} // namespace Shell
