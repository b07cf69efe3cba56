#pragma once

#include "Features/Automation/Rules/AutomationTrigger.h"
#include "Features/Automation/AutomationEditorSources.h"

#include <QWidget>

#include <functional>

namespace Features::Automation {

// The controls of one trigger's case; every change is written back whole, the
// kind kept. `rebuild` is false for a typed change, whose field stays.
class AutomationTriggerEditor : public QWidget {
public:
    using Write = std::function<void(const AutomationTrigger& value, bool rebuild)>;

    AutomationTriggerEditor(const AutomationTrigger& value, const AutomationEditorSources& sources, Write write,
                         QWidget* parent = nullptr);
};

} // namespace Features::Automation
