#pragma once

#include "Features/Automation/Rules/AutomationCondition.h"
#include "Features/Automation/AutomationEditorSources.h"

#include <QWidget>

#include <functional>

namespace Features::Automation {

// The controls of one condition's case; every change is written back whole, the
// kind kept. `rebuild` is false for a typed change, whose field stays.
class AutomationConditionEditor : public QWidget {
public:
    using Write = std::function<void(const AutomationCondition& value, bool rebuild)>;

    AutomationConditionEditor(const AutomationCondition& value, const AutomationEditorSources& sources, Write write,
                         QWidget* parent = nullptr);
};

} // namespace Features::Automation
