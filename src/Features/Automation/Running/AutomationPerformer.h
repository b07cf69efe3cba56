#pragma once

#include "Base/Result.h"

#include <QString>

#include <functional>
#include <optional>

namespace Features::Automation {

struct AutomationAction;
struct AutomationContext;

// Carries out steps for the engine. Each operation answers through its
// callback exactly once, on the GUI thread, at once or later.
class AutomationPerformer {
public:
    // Success, or why the step failed.
    using Done = std::function<void(Base::Result<void> outcome)>;
    using Printed = std::function<void(Base::Result<QString> output)>;

    virtual ~AutomationPerformer() = default;

    // An ordinary step.
    virtual void perform(const AutomationAction& step, const AutomationContext& context, Done done) = 0;
    // A script run for its output, given the current result as its argument.
    virtual void runForResult(const QString& script, const std::optional<QString>& argument, Printed done) = 0;
    // One of the five steps that use a result.
    virtual void use(const QString& result, const AutomationAction& step, Done done) = 0;
};

} // namespace Features::Automation
