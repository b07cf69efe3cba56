#include "Platform/Input/Keyboard/XkbTypingKeymap.h"

#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>

namespace Platform::Linux {

namespace {

using StatePointer = std::unique_ptr<xkb_state, decltype(&xkb_state_unref)>;

StatePointer stateAsServer(xkb_keymap* keymap, const XkbStateWords& words)
{
    StatePointer state(xkb_state_new(keymap), &xkb_state_unref);
    if (state)
        xkb_state_update_mask(state.get(), words.baseMods, words.latchedMods, words.lockedMods,
                              xkb_layout_index_t(words.baseGroup), xkb_layout_index_t(words.latchedGroup),
                              xkb_layout_index_t(words.lockedGroup));
    return state;
}

bool typesSomething(xkb_keymap* keymap, xkb_keycode_t keycode)
{
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, keycode, layout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* keysyms = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap, keycode, layout, level, &keysyms) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

TypingKeymap XkbTypingKeymap::read(xkb_keymap* keymap, const XkbStateWords& state, const QSet<uint8_t>& bound)
{
    TypingKeymap typing;
    const xkb_keycode_t first = std::max<xkb_keycode_t>(xkb_keymap_min_keycode(keymap), 8);
    const xkb_keycode_t last = std::min<xkb_keycode_t>(xkb_keymap_max_keycode(keymap), 255);
    // Only the group counts here: the keys that shift levels, as they type bare.
    XkbStateWords groupOnly = state;
    groupOnly.baseMods = groupOnly.latchedMods = groupOnly.lockedMods = 0;
    const StatePointer bare = stateAsServer(keymap, groupOnly);
    if (!bare)
        return typing;
    std::optional<uint8_t> shift, levelThree, levelFive;
    QList<xkb_keycode_t> typingKeys;
    for (xkb_keycode_t keycode = last; keycode >= first; --keycode) {
        if (bound.contains(uint8_t(keycode)) || !typesSomething(keymap, keycode)) {
            typing.spareKeycodes.append(uint8_t(keycode));
            continue;
        }
        typingKeys.prepend(keycode);
        switch (xkb_state_key_get_one_sym(bare.get(), keycode)) {
        case XKB_KEY_Shift_L: shift = uint8_t(keycode); break;
        case XKB_KEY_Shift_R: shift = shift.value_or(uint8_t(keycode)); break;
        case XKB_KEY_ISO_Level3_Shift: levelThree = uint8_t(keycode); break;
        case XKB_KEY_ISO_Level5_Shift: levelFive = uint8_t(keycode); break;
        default: break;
        }
    }
    QList<uint8_t> modifierKeys;
    for (const std::optional<uint8_t>& key : {shift, levelThree, levelFive})
        if (key)
            modifierKeys.append(*key);
    QList<unsigned> mixes;
    for (unsigned mix = 0; mix < (1u << modifierKeys.size()); ++mix)
        mixes.append(mix);
    std::stable_sort(mixes.begin(), mixes.end(), [](unsigned a, unsigned b) { return std::popcount(a) < std::popcount(b); });
    for (const unsigned mix : mixes) {
        const StatePointer held = stateAsServer(keymap, state);
        if (!held)
            return typing;
        QList<uint8_t> pressed;
        for (qsizetype i = 0; i < modifierKeys.size(); ++i)
            if (mix & (1u << i)) {
                xkb_state_update_key(held.get(), modifierKeys[i], XKB_KEY_DOWN);
                pressed.append(modifierKeys[i]);
            }
        for (const xkb_keycode_t keycode : typingKeys) {
            const xkb_keysym_t keysym = xkb_state_key_get_one_sym(held.get(), keycode);
            if (keysym != XKB_KEY_NoSymbol && !typing.strokes.contains(keysym))
                typing.strokes.insert(keysym, {uint8_t(keycode), pressed});
        }
    }
    return typing;
}

} // namespace Platform::Linux
