#include "Core/Readings/Machine/MachineFacts.h"
#include "Core/Readings/Machine/MachineFactsParser.h"
#include "Platform/System/Fake/FakeMachineIdentity.h"

#include <gtest/gtest.h>

using Core::MachineFacts;
using Core::MachineFactsParser;

TEST(MachineFactsParser, OperatingSystemFromTheReleaseFile)
{
    const struct {
        std::optional<QByteArray> file;
        const char* text;
    } cases[] = {
        {QByteArray("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n"),
         "Debian GNU/Linux 12"},
        {QByteArray("NAME=Fedora Linux\nVERSION_ID=41\n"), "Fedora Linux 41"},
        {QByteArray("NAME='Arch Linux'\nPRETTY_NAME=\"Arch Linux\"\nBUILD_ID=rolling\n"), "Arch Linux"},
        {QByteArray("# comment\nNAME=\"Say \\\"hi\\\" OS\"\n"), "Say \"hi\" OS"},
        {QByteArray("NAME=\"left open\nVERSION_ID=3\n"), "Linux"},
        {QByteArray("=x\nname=lower\n"), "Linux"},
        {QByteArray(), "Linux"},
        {std::nullopt, "Linux"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(MachineFactsParser::operatingSystem(entry.file), QString::fromUtf8(entry.text)) << entry.text;
}

TEST(MachineFactsParser, ProcessorBootTimeAndModel)
{
    EXPECT_EQ(MachineFactsParser::processorModel("processor\t: 0\nmodel name\t: Intel(R) Core(TM)  i5-8250U CPU\n"
                                                 "processor\t: 1\nmodel name\t: other\n"),
              QStringLiteral("Intel(R) Core(TM) i5-8250U CPU"));
    EXPECT_EQ(MachineFactsParser::processorModel("Hardware\t: BCM2835\nModel\t\t: Raspberry Pi 4 Model B\n"),
              QStringLiteral("Raspberry Pi 4 Model B"));
    EXPECT_FALSE(MachineFactsParser::processorModel("model name\t:   \n"));

    EXPECT_EQ(MachineFactsParser::bootTime("cpu  1 2 3\nbtime 1765873200\nprocesses 5\n"),
              QDateTime::fromSecsSinceEpoch(1765873200));
    for (const char* bad : {"btime 0\n", "btime -4\n", "btime 99999999999999999999\n", "btime x\n", "cpu 1\n"})
        EXPECT_FALSE(MachineFactsParser::bootTime(bad)) << bad;

    using Optional = std::optional<QString>;
    EXPECT_EQ(MachineFactsParser::modelName(Optional("LENOVO"), Optional("21K5CTO1WW")), QStringLiteral("LENOVO 21K5CTO1WW"));
    EXPECT_EQ(MachineFactsParser::modelName(Optional("Dell Inc."), Optional("Dell Inc. XPS 13")),
              QStringLiteral("Dell Inc. XPS 13"));
    EXPECT_EQ(MachineFactsParser::modelName(std::nullopt, Optional("Standard PC (Q35)")), QStringLiteral("Standard PC (Q35)"));
    EXPECT_FALSE(MachineFactsParser::modelName(Optional("QEMU"), std::nullopt));
}

TEST(MachineFacts, ReadsEveryFactOnceAndLeavesOutWhatIsMissing)
{
    Platform::Fake::FakeMachineIdentity identity;
    MachineFacts facts = MachineFacts::from(identity);
    EXPECT_EQ(facts, (MachineFacts{std::nullopt, std::nullopt, std::nullopt, QStringLiteral("Linux"), std::nullopt}));

    identity.memory = 0;
    EXPECT_FALSE(MachineFacts::from(identity).memoryBytes);

    identity.osReleaseText = QByteArray("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n");
    identity.processorText = QByteArray("model name\t: AMD Ryzen 7 7840U\n");
    identity.statisticsText = QByteArray("btime 1765873200\n");
    identity.firmware = {{QStringLiteral("sys_vendor"), QStringLiteral("LENOVO")},
                         {QStringLiteral("product_name"), QStringLiteral("21K5")}};
    identity.memory = 32ull << 30;
    facts = MachineFacts::from(identity);
    EXPECT_EQ(facts.operatingSystem, QStringLiteral("Debian GNU/Linux 12"));
    EXPECT_EQ(facts.chip, QStringLiteral("AMD Ryzen 7 7840U"));
    EXPECT_EQ(facts.memoryBytes, 32ull << 30);
    EXPECT_EQ(facts.modelIdentifier, QStringLiteral("LENOVO 21K5"));
    EXPECT_EQ(facts.bootedAt, QDateTime::fromSecsSinceEpoch(1765873200));
}
