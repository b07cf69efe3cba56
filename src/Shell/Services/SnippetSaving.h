#pragma once

#include <QString>

namespace Shell {

// Keeps a text as a new snippet, switched off until the person gives it a
// keyword; the snippets feature provides it.
class SnippetSaving {
public:
    virtual ~SnippetSaving() = default;

    virtual void saveAsSnippet(const QString& text) = 0;
};

} // namespace Shell
