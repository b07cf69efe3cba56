#include "Platform/Desktop/MenuKeyBinding.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Platform::MenuKeyBinding;

TEST(MenuKeyBinding, ReadsTheGtkAndQtFormsIntoKeyAndMask)
{
    // 1 Shift, 2 Alt, 4 Control, 8 set when Super is not part of it.
    const struct {
        const char* text;
        std::optional<MenuKeyBinding> binding;
    } cases[] = {
        {"<Control>s", MenuKeyBinding{"S", 12}},
        {"<Primary><Shift>z", MenuKeyBinding{"Z", 13}},
        {"n;<Alt>f:n;<Control>n", MenuKeyBinding{"N", 12}},
        {"<Super><Alt>Delete", MenuKeyBinding{"Del", 2}},
        {"Ctrl+Shift+S", MenuKeyBinding{"S", 13}},
        {"Ctrl++", MenuKeyBinding{"+", 12}},
        {"Meta+Q", MenuKeyBinding{"Q", 0}},
        {"Ctrl+O, Ctrl+Shift+O", MenuKeyBinding{"O", 12}},
        {"F5", MenuKeyBinding{"F5", 8}},
        {"o;;", std::nullopt},        // a mnemonic only
        {"o", std::nullopt},          // likewise
        {"", std::nullopt},
        {"<Control", std::nullopt},
        {"<Bogus>s", std::nullopt},
        {"Wobble+S", std::nullopt},
        {"<Control>", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuKeyBinding::parse(c.text), c.binding) << c.text;
}
