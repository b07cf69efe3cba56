#include "Support/RunningApplication.h"

#include <gtest/gtest.h>

// What the launched application printed fails its test from the first
// sanitizer report on, and only then.
TEST(SanitizerReport, FoundInWhatTheApplicationPrinted)
{
    struct Case {
        const char* output;
        const char* report;
    };
    const Case cases[] = {
        {"notice: started\n==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020\nREAD of size 8\n",
         "==4242==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020\nREAD of size 8\n"},
        {"==17==ERROR: LeakSanitizer: detected memory leaks\n", "==17==ERROR: LeakSanitizer: detected memory leaks\n"},
        {"a\n/src/App/AppDelegate.cpp:12:5: runtime error: signed integer overflow\n",
         "/src/App/AppDelegate.cpp:12:5: runtime error: signed integer overflow\n"},
        {"notice: SIGTERM received; quitting\n", ""},
        {"warning: the log says ERROR: AddressSanitizer in a sentence\n", ""},
        {"the text runtime error: quoted by a row\n", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunningApplication::sanitizerReport(QString::fromUtf8(c.output)), QString::fromUtf8(c.report))
            << c.output;
}
