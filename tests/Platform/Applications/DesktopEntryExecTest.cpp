#include "Platform/Applications/DesktopEntryExec.h"

#include <gtest/gtest.h>

using Platform::DesktopEntryExec;

TEST(DesktopEntryExecTest, SplitsAsTheDesktopEntryQuotingSays)
{
    const struct {
        const char* exec;
        std::optional<QStringList> arguments;
    } cases[] = {
        {"firefox %u", QStringList{"firefox"}},
        {"\"/opt/My App/run\" --flag=%f x", QStringList{"/opt/My App/run", "--flag=", "x"}},
        {R"("/opt/a \"quoted\" \\ name" --a)", QStringList{R"(/opt/a "quoted" \ name)", "--a"}},
        {"tool 100%% %i %c %k", QStringList{"tool", "100%"}},
        {"  spaced\targs  ", QStringList{"spaced", "args"}},
        {"tool %z", QStringList{"tool", "%z"}},
        {"\"unclosed", std::nullopt},
        {"", std::nullopt},
        {"%U", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopEntryExec::arguments(QString::fromUtf8(c.exec)), c.arguments) << c.exec;
    EXPECT_EQ(DesktopEntryExec::program(QStringLiteral("\"/opt/My App/run\" %F")), "/opt/My App/run");
}
