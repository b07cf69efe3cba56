#include "Platform/Desktop/ToolPlasmaColourScheme.h"
#include "Support/Eventually.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::Linux::ToolPlasmaColourScheme;

TEST(ToolPlasmaColourScheme, ReadsTheSchemeOfTheGeneralGroupOnly)
{
    const struct {
        QByteArray globals;
        QString scheme;
    } cases[] = {
        {"[General]\nColorScheme=BreezeDark\n", "BreezeDark"},
        {"[KDE]\nColorScheme=Other\n[General]\nColorSchemeHash=abc\nColorScheme = BreezeClassic\n", "BreezeClassic"},
        {"[Colors:View]\nColorScheme=BreezeDark\n", "BreezeLight"},
        {"[General]\nColorScheme=\n", "BreezeLight"},
        {"", "BreezeLight"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToolPlasmaColourScheme::schemeIn(c.globals), c.scheme) << c.globals.toStdString();
}

// The tool is a fixture script that records what it was asked to apply.
TEST(ToolPlasmaColourScheme, AppliesThroughTheToolAndSaysWhenItFails)
{
    QTemporaryDir folder;
    const QString tool = folder.filePath("plasma-apply-colorscheme");
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n[ \"$1\" = Broken ] && { echo 'no such scheme' >&2; exit 1; }\n"
                 "printf '[General]\\nColorScheme=%s\\n' \"$1\" > \"$(dirname \"$0\")/kdeglobals\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ToolPlasmaColourScheme outside(tool, false, folder.filePath("kdeglobals"));
    EXPECT_FALSE(outside.current()) << "not a Plasma session";

    ToolPlasmaColourScheme plasma(tool, true, folder.filePath("kdeglobals"));
    EXPECT_EQ(plasma.current(), QStringLiteral("BreezeLight")) << "no kdeglobals yet";
    std::optional<Base::Result<void>> done;
    plasma.apply("BreezeDark", [&](Base::Result<void> result) { done = result; });
    ASSERT_TRUE(eventually([&] { return done.has_value(); }, 10000));
    EXPECT_TRUE(done->ok());
    EXPECT_EQ(plasma.current(), QStringLiteral("BreezeDark"));

    done.reset();
    plasma.apply("Broken", [&](Base::Result<void> result) { done = result; });
    ASSERT_TRUE(eventually([&] { return done.has_value(); }, 10000));
    ASSERT_FALSE(done->ok());
    EXPECT_EQ(done->error(), QStringLiteral("no such scheme"));
}
