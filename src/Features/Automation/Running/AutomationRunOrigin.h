#pragma once

namespace Features::Automation {

// What started a run: an event, the person, or a keyword in the palette.
enum class AutomationRunOrigin { automatic, byHand, keyword };

} // namespace Features::Automation
