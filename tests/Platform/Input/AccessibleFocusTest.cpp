#include "Platform/Input/AccessibleFocus.h"

#include <gtest/gtest.h>

#include <functional>

using Platform::AccessibleFocus;

TEST(AccessibleFocus, IsAPasswordFieldOnlyWhileOneHoldsTheFocus)
{
    const QString app = QStringLiteral(":1.7"), other = QStringLiteral(":1.9");
    const QString password = QStringLiteral("/a/password"), entry = QStringLiteral("/a/entry");
    const struct {
        const char* what;
        std::function<void(AccessibleFocus&)> steps;
        bool secure;
    } cases[] = {
        {"nothing reported", [](AccessibleFocus&) {}, false},
        {"a password field gained the focus",
         [&](AccessibleFocus& f) {
             f.focusGained(app, password);
             f.roleFound(app, password, true);
         },
         true},
        {"focus gained, role not known yet", [&](AccessibleFocus& f) { f.focusGained(app, password); }, false},
        {"a late role answer for an object that no longer has the focus",
         [&](AccessibleFocus& f) {
             f.focusGained(app, password);
             f.focusGained(app, entry);
             f.roleFound(app, password, true);
         },
         false},
        {"the password field let go",
         [&](AccessibleFocus& f) {
             f.focusGained(app, password);
             f.roleFound(app, password, true);
             f.focusLost(app, password);
         },
         false},
        {"another object losing focus changes nothing",
         [&](AccessibleFocus& f) {
             f.focusGained(app, password);
             f.roleFound(app, password, true);
             f.focusLost(app, entry);
         },
         true},
        {"the application's window was left for one that reports nothing",
         [&](AccessibleFocus& f) {
             f.focusGained(app, password);
             f.roleFound(app, password, true);
             f.applicationDeactivated(app);
         },
         false},
        {"another application's window was left",
         [&](AccessibleFocus& f) {
             f.focusGained(app, password);
             f.roleFound(app, password, true);
             f.applicationDeactivated(other);
         },
         true},
        {"focus moved to a plain entry of another application",
         [&](AccessibleFocus& f) {
             f.focusGained(app, password);
             f.roleFound(app, password, true);
             f.focusGained(other, entry);
             f.roleFound(other, entry, false);
         },
         false},
    };
    for (const auto& testCase : cases) {
        AccessibleFocus focus;
        testCase.steps(focus);
        EXPECT_EQ(focus.isPasswordFocused(), testCase.secure) << testCase.what;
    }
}
