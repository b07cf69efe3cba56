#pragma once

#include "Features/Automation/Rules/AutomationAction.h"
#include "Features/Automation/AutomationEditorSources.h"

#include <QWidget>

#include <functional>

namespace Features::Automation {

// The controls of one step's case; every change is written back whole, the
// kind kept. `rebuild` is false for a typed change, whose field stays.
class AutomationActionEditor : public QWidget {
public:
    using Write = std::function<void(const AutomationAction& value, bool rebuild)>;

    AutomationActionEditor(const AutomationAction& value, const AutomationEditorSources& sources, Write write,
                         QWidget* parent = nullptr);
};

} // namespace Features::Automation
