#include "Features/Snippets/AlfredPlaceholderConversion.h"

#include <gtest/gtest.h>

using Features::Snippets::AlfredPlaceholderConversion;

TEST(AlfredPlaceholderConversion, KeepsChangesOrLeavesEachPlaceholder)
{
    const struct {
        QString alfred;
        AlfredPlaceholderConversion expected;
    } cases[] = {
        {"Hello {name}, {date:medium} at {time:h:mm a}",
         {"Hello {name}, {date} at {date:h:mm a}", {"{name}"}, {"{date:medium}", "{time:h:mm a}"}}},
        {"{date:long}", {"{date}", {}, {"{date:long}"}}},
        {"{time:short}", {"{time}", {}, {"{time:short}"}}},
        {"{datetime:full}", {"{datetime}", {}, {"{datetime:full}"}}},
        {"{time:HH:mm}", {"{date:HH:mm}", {}, {"{time:HH:mm}"}}},
        {"{date:yyyy}", {"{date:yyyy}", {}, {}}},
        {"{cursor} and {clipboard} and {isodate}", {"{cursor} and {clipboard} and {isodate}", {}, {}}},
        {"{clipboard:2}", {"{clipboard:2}", {"{clipboard:2}"}, {}}},
        {"{random:UUID} {snippet+1}", {"{random:UUID} {snippet+1}", {"{random:UUID}", "{snippet+1}"}, {}}},
        // A date head with an empty tail is no date style.
        {"{date:}", {"{date:}", {"{date:}"}, {}}},
        {"{2} { x } {} {a.b} {a\nb}", {"{2} { x } {} {a.b} {a\nb}", {}, {}}},
        {"no braces", {"no braces", {}, {}}},
        {"{date:long} and {date:short", {"{date} and {date:short", {}, {"{date:long}"}}},
        // The first "}" closes, whatever opened in between.
        {"{note {date:short}", {"{note {date:short}", {"{note {date:short}"}, {}}},
        {"tail {", {"tail {", {}, {}}},
    };
    for (const auto& example : cases)
        EXPECT_EQ(AlfredPlaceholderConversion::convert(example.alfred), example.expected) << example.alfred.toStdString();
}
