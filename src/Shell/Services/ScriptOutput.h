#pragma once

#include "Base/Result.h"

#include <QString>

#include <functional>
#include <optional>

namespace Shell {

// Runs one of the person's scripts to its end for what it prints (a rule's
// "run a script for its result"). GUI thread.
class ScriptOutput {
public:
    using Printed = std::function<void(Base::Result<QString> output)>;

    virtual ~ScriptOutput() = default;

    // `file` names a script among the person's by its file name; `argument`
    // is handed to it as one argument, never read by a shell. `done`
    // answers once, on the GUI thread, with the output or why there is none.
    virtual void runForResult(const QString& file, const std::optional<QString>& argument, Printed done) = 0;
};

} // namespace Shell
