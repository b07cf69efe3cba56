#include "Platform/Input/Keyboard/X11KeyTable.h"

#include "Platform/Input/HotKeys/HotKeyModifiers.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xproto.h>

#include <QHash>

#include <cstdlib>
#include <memory>

namespace Platform::Linux {

namespace {

const QHash<uint32_t, uint32_t>& keysyms()
{
    static const QHash<uint32_t, uint32_t> table{
        {0, XK_a}, {1, XK_s}, {2, XK_d}, {3, XK_f}, {4, XK_h}, {5, XK_g}, {6, XK_z}, {7, XK_x}, {8, XK_c},
        {9, XK_v}, {10, XK_section}, {11, XK_b}, {12, XK_q}, {13, XK_w}, {14, XK_e}, {15, XK_r}, {16, XK_y},
        {17, XK_t}, {18, XK_1}, {19, XK_2}, {20, XK_3}, {21, XK_4}, {22, XK_6}, {23, XK_5}, {24, XK_equal},
        {25, XK_9}, {26, XK_7}, {27, XK_minus}, {28, XK_8}, {29, XK_0}, {30, XK_bracketright}, {31, XK_o},
        {32, XK_u}, {33, XK_bracketleft}, {34, XK_i}, {35, XK_p}, {36, XK_Return}, {37, XK_l}, {38, XK_j},
        {39, XK_apostrophe}, {40, XK_k}, {41, XK_semicolon}, {42, XK_backslash}, {43, XK_comma}, {44, XK_slash},
        {45, XK_n}, {46, XK_m}, {47, XK_period}, {48, XK_Tab}, {49, XK_space}, {50, XK_grave},
        {51, XK_BackSpace}, {53, XK_Escape}, {64, XK_F17}, {65, XK_KP_Decimal}, {67, XK_KP_Multiply},
        {69, XK_KP_Add}, {71, XK_Clear}, {72, XF86XK_AudioRaiseVolume}, {73, XF86XK_AudioLowerVolume},
        {74, XF86XK_AudioMute}, {75, XK_KP_Divide}, {76, XK_KP_Enter}, {78, XK_KP_Subtract}, {79, XK_F18},
        {80, XK_F19}, {81, XK_KP_Equal}, {82, XK_KP_0}, {83, XK_KP_1}, {84, XK_KP_2}, {85, XK_KP_3},
        {86, XK_KP_4}, {87, XK_KP_5}, {88, XK_KP_6}, {89, XK_KP_7}, {90, XK_F20}, {91, XK_KP_8}, {92, XK_KP_9},
        {96, XK_F5}, {97, XK_F6}, {98, XK_F7}, {99, XK_F3}, {100, XK_F8}, {101, XK_F9}, {103, XK_F11},
        {105, XK_F13}, {106, XK_F16}, {107, XK_F14}, {109, XK_F10}, {111, XK_F12}, {113, XK_F15},
        {114, XK_Insert}, {115, XK_Home}, {116, XK_Prior}, {117, XK_Delete}, {118, XK_F4}, {119, XK_End},
        {120, XK_F2}, {121, XK_Next}, {122, XK_F1}, {123, XK_Left}, {124, XK_Right}, {125, XK_Down},
        {126, XK_Up},
    };
    return table;
}

} // namespace

std::optional<uint32_t> X11KeyTable::keysym(uint32_t keyCode)
{
    const auto found = keysyms().constFind(keyCode);
    if (found == keysyms().cend())
        return std::nullopt;
    return *found;
}

X11KeyTable::ModifierMasks X11KeyTable::readModifierMasks(xcb_connection_t* connection, xcb_key_symbols_t* symbols)
{
    ModifierMasks masks;
    const xcb_get_modifier_mapping_cookie_t cookie = xcb_get_modifier_mapping(connection);
    std::unique_ptr<xcb_get_modifier_mapping_reply_t, decltype(&std::free)> reply(
        xcb_get_modifier_mapping_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return masks;
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
    const int perModifier = reply->keycodes_per_modifier;
    std::optional<uint16_t> super, alt, numLock;
    for (int modifier = 0; modifier < 8; ++modifier) {
        const uint16_t mask = uint16_t(1 << modifier);
        for (int i = 0; i < perModifier; ++i) {
            const xcb_keycode_t keycode = keycodes[modifier * perModifier + i];
            for (int column = 0; keycode != 0 && column < 4; ++column) {
                const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(symbols, keycode, column);
                if (!super && (keysym == XK_Super_L || keysym == XK_Super_R))
                    super = mask;
                if (!alt && (keysym == XK_Alt_L || keysym == XK_Alt_R))
                    alt = mask;
                if (!numLock && keysym == XK_Num_Lock)
                    numLock = mask;
            }
        }
    }
    masks.super = super.value_or(masks.super);
    masks.alt = alt.value_or(masks.alt);
    masks.numLock = numLock.value_or(masks.numLock);
    return masks;
}

uint32_t X11KeyTable::carbonModifiers(uint16_t state, const ModifierMasks& masks)
{
    uint32_t carbon = 0;
    if (state & masks.super)
        carbon |= HotKeyModifiers::cmdKey;
    if (state & masks.alt)
        carbon |= HotKeyModifiers::optionKey;
    if (state & XCB_MOD_MASK_CONTROL)
        carbon |= HotKeyModifiers::controlKey;
    if (state & XCB_MOD_MASK_SHIFT)
        carbon |= HotKeyModifiers::shiftKey;
    return carbon;
}

uint16_t X11KeyTable::modifiers(uint32_t carbonModifiers, const ModifierMasks& masks)
{
    uint16_t state = 0;
    if (carbonModifiers & HotKeyModifiers::cmdKey)
        state |= masks.super;
    if (carbonModifiers & HotKeyModifiers::optionKey)
        state |= masks.alt;
    if (carbonModifiers & HotKeyModifiers::controlKey)
        state |= XCB_MOD_MASK_CONTROL;
    if (carbonModifiers & HotKeyModifiers::shiftKey)
        state |= XCB_MOD_MASK_SHIFT;
    return state;
}

QList<uint16_t> X11KeyTable::lockVariants(uint16_t modifiers, const ModifierMasks& masks)
{
    QList<uint16_t> variants{modifiers, uint16_t(modifiers | XCB_MOD_MASK_LOCK)};
    if (masks.numLock) {
        variants.append(modifiers | masks.numLock);
        variants.append(modifiers | masks.numLock | XCB_MOD_MASK_LOCK);
    }
    return variants;
}

uint16_t X11KeyTable::withoutLocks(uint16_t state, const ModifierMasks& masks)
{
    const uint16_t keyboardModifiers = 0xFF; // the rest are pointer buttons
    return state & keyboardModifiers & ~uint16_t(XCB_MOD_MASK_LOCK | masks.numLock);
}

} // namespace Platform::Linux
