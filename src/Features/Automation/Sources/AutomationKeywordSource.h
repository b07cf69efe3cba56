#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Features::Automation {

class AutomationEngine;

// A typed keyword of a rule: the row that runs it with the text after the
// keyword leads the list and stands in for the typed answers after it.
class AutomationKeywordSource : public Shell::PaletteSource {
public:
    explicit AutomationKeywordSource(AutomationEngine& engine);

    std::optional<Rows> answer(const QString& query) override;

private:
    AutomationEngine& m_engine;
};

} // namespace Features::Automation
