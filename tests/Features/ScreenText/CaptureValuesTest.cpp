#include "Features/ScreenText/CaptureFollowUp.h"
#include "Features/ScreenText/CodeAlert.h"

#include <gtest/gtest.h>

using namespace Features::ScreenText;

TEST(CaptureFollowUp, OnlyTheExactRawValuesChooseAndAnythingElseShowsTheCard)
{
    for (CaptureFollowUp followUp : CaptureFollowUps::all())
        EXPECT_EQ(CaptureFollowUps::fromSetting(CaptureFollowUps::rawValue(followUp)), followUp);
    EXPECT_EQ(CaptureFollowUps::fromSetting(QString("Copy")), CaptureFollowUp::actions);
    EXPECT_EQ(CaptureFollowUps::fromSetting(QString("print")), CaptureFollowUp::actions);
    EXPECT_EQ(CaptureFollowUps::fromSetting(std::nullopt), CaptureFollowUp::actions);
    EXPECT_FALSE(CaptureFollowUps::fromRawValue("Copy"));
}

TEST(CodeAlert, OneLinkOffersToOpenManyCodesAreCountedAndTheTextIsCut)
{
    const CodeAlert one = CodeAlert::forPayloads({" https://example.org "});
    EXPECT_EQ(one.message, "QR code copied");
    EXPECT_EQ(one.buttons, QStringList({"Open Link", "Close"}));
    ASSERT_TRUE(one.link);
    EXPECT_EQ(one.link->toString(), "https://example.org");

    const CodeAlert words = CodeAlert::forPayloads({"hello"});
    EXPECT_FALSE(words.link);
    EXPECT_EQ(words.buttons, QStringList({"OK"}));

    const CodeAlert two = CodeAlert::forPayloads({"https://a.example", "https://b.example"});
    EXPECT_EQ(two.message, "2 codes copied");
    EXPECT_EQ(two.informative, "https://a.example\nhttps://b.example");
    EXPECT_FALSE(two.link);

    const CodeAlert long_ = CodeAlert::forPayloads({QString(400, 'a'), QString(400, 'b')});
    EXPECT_EQ(long_.informative.size(), 600);
    EXPECT_EQ(long_.informative, QString(400, 'a') + '\n' + QString(199, 'b'));
}
