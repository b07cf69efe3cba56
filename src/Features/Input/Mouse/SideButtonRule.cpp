#include "Features/Input/Mouse/SideButtonRule.h"

#include "Features/Input/Keys/KeyCodes.h"

namespace Features::Input {

using Core::InputDecision;
using Core::InputEventKind;

InputDecision SideButtonRule::decide(const Core::InputEvent& event)
{
    if (event.kind == InputEventKind::otherUp)
        return swallowed.erase(event.button) ? InputDecision::drop() : InputDecision::pass();
    if (event.kind != InputEventKind::otherDown || (event.button != 3 && event.button != 4))
        return InputDecision::pass();
    if (event.frontmostDesktopID && excludedDesktopIDs.contains(*event.frontmostDesktopID))
        return InputDecision::pass();
    swallowed.insert(event.button);
    const int64_t arrow = event.button == 3 ? KeyCodes::leftArrow : KeyCodes::rightArrow;
    return InputDecision::replace({Core::SyntheticInput::keyPress(uint16_t(arrow), ModifierFlags::option)});
}

} // namespace Features::Input
