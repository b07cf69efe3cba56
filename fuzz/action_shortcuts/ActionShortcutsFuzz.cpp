#include "FuzzTarget.h"

#include "Features/Shortcuts/ActionShortcutBinding.h"

// The action shortcuts are read back from the settings file, where anything
// may have been written (an imported archive included); what decodes must
// come back unchanged from its stored form.
TESSARY_FUZZ_TARGET(ActionShortcuts)
{
    using Features::Shortcuts::ActionShortcutBinding;
    const auto bindings = ActionShortcutBinding::decodeList(fuzzBytes(data, size));
    if (!bindings)
        return 0;
    const auto again = ActionShortcutBinding::decodeList(ActionShortcutBinding::encodeList(*bindings));
    if (!again || *again != *bindings)
        __builtin_trap();
    return 0;
}
