#include "Core/Shortcuts/ModifierFlags.h"

#include "Core/Shortcuts/GlobalShortcut.h"

uint32_t ModifierFlags::carbonModifiers(uint64_t flags)
{
    uint32_t carbon = 0;
    if (flags & command)
        carbon |= GlobalShortcut::cmdKey;
    if (flags & shift)
        carbon |= GlobalShortcut::shiftKey;
    if (flags & option)
        carbon |= GlobalShortcut::optionKey;
    if (flags & control)
        carbon |= GlobalShortcut::controlKey;
    return carbon;
}
