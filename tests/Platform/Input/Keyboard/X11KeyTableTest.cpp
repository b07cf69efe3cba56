#include "Platform/Input/HotKeys/HotKeyModifiers.h"
#include "Platform/Input/Keyboard/X11KeyTable.h"

#include <X11/keysym.h>
#include <xcb/xproto.h>

#include <gtest/gtest.h>

using Platform::Linux::X11KeyTable;

TEST(X11KeyTable, TranslatesStoredModifiersToTheKeyboardsBits)
{
    const X11KeyTable::ModifierMasks masks{XCB_MOD_MASK_3, XCB_MOD_MASK_1, XCB_MOD_MASK_2};
    struct Case {
        uint32_t carbon;
        uint16_t x;
    } cases[] = {
        {Platform::HotKeyModifiers::cmdKey, XCB_MOD_MASK_3},
        {Platform::HotKeyModifiers::optionKey, XCB_MOD_MASK_1},
        {Platform::HotKeyModifiers::controlKey, XCB_MOD_MASK_CONTROL},
        {Platform::HotKeyModifiers::shiftKey, XCB_MOD_MASK_SHIFT},
        {0x1B00, XCB_MOD_MASK_3 | XCB_MOD_MASK_1 | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT},
        {0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(X11KeyTable::modifiers(c.carbon, masks), c.x) << c.carbon;

    const uint16_t control = XCB_MOD_MASK_CONTROL;
    EXPECT_EQ(X11KeyTable::lockVariants(control, masks),
              (QList<uint16_t>{control, control | XCB_MOD_MASK_LOCK, control | XCB_MOD_MASK_2,
                               control | XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK}));
    EXPECT_EQ(X11KeyTable::lockVariants(control, {XCB_MOD_MASK_4, XCB_MOD_MASK_1, 0}).size(), 2);
    const uint16_t pressed = control | XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2 | XCB_KEY_BUT_MASK_BUTTON_1;
    EXPECT_EQ(X11KeyTable::withoutLocks(pressed, masks), control);
}

TEST(X11KeyTable, GivesKeysymsByPlaceOnAUsKeyboard)
{
    EXPECT_EQ(X11KeyTable::keysym(0), uint32_t(XK_a));
    EXPECT_EQ(X11KeyTable::keysym(49), uint32_t(XK_space));
    EXPECT_EQ(X11KeyTable::keysym(53), uint32_t(XK_Escape));
    EXPECT_EQ(X11KeyTable::keysym(22), uint32_t(XK_6));
    EXPECT_EQ(X11KeyTable::keysym(83), uint32_t(XK_KP_1));
    EXPECT_EQ(X11KeyTable::keysym(126), uint32_t(XK_Up));
    EXPECT_EQ(X11KeyTable::keysym(55), std::nullopt); // Command itself
}
