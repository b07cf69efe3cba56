#include "Features/DiskImages/InstallCandidate.h"
#include "Features/DiskImages/InstallConfirmation.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace Features::DiskImages;

TEST(InstallConfirmation, AsksInTheWordsOfThePlanAndWarnsForAnUnsignedApp)
{
    const QString at = "/home/me/Applications/Foo.AppImage";
    struct Case {
        InstallPlan plan;
        AppSignature signature;
        InstallConfirmation expected;
    };
    const Case cases[] = {
        {InstallPlan{at}, AppSignature::unsignedApp(),
         {"Install Foo?", "Copied to /home/me/Applications.\nThis app is not signed, so nothing says who made it.", true}},
        {InstallPlan{at, true, "1.2", "1.3", false}, AppSignature{AppSignature::Kind::signedBy, QString("Ada"), {}},
         {"Update Foo?", "The installed copy (1.2) goes to the Trash and 1.3 replaces it.\nSigned by Ada, as its own key names the signer; nothing vouches for that name.", false}},
        {InstallPlan{at, true, std::nullopt, std::nullopt, false}, AppSignature::unsignedApp(),
         {"Update Foo?", "The installed copy goes to the Trash and this version replaces it.\nThis app is not signed, so nothing says who made it.",
          true}},
        {InstallPlan{at, true, "2.0", "1.5", true}, AppSignature{AppSignature::Kind::signedBy, std::nullopt, {}},
         {"Replace Foo with an older version?", "The installed copy (2.0) goes to the Trash and 1.5 replaces it.\nSigned by a key that gives no name.",
          false}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(InstallConfirmation::make("Foo", each.plan, each.signature), each.expected) << each.expected.title.toStdString();
}

TEST(InstallCandidate, DetailLinesSayTheSignatureThenThePlanOrOnlyTheProblem)
{
    const QString at = "/home/me/Applications/Foo.AppImage";
    struct Case {
        std::optional<AppSignature> signature;
        std::optional<std::variant<InstallPlan, InstallError>> plan;
        QString detail;
        bool warning;
        bool installable;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "Checking signature…", false, false},
        {std::nullopt, InstallPlan{at}, "Checking signature…, installs to /home/me/Applications", false, true},
        {AppSignature::unsignedApp(), InstallPlan{at}, "Not signed, installs to /home/me/Applications", false, true},
        {AppSignature::unsignedApp(), InstallPlan{at, true, std::nullopt, "2", false}, "Not signed, replaces the installed copy", false, true},
        {AppSignature::unsignedApp(), InstallPlan{at, true, "1.9", "1.10", false}, "Not signed, replaces 1.9", false, true},
        {AppSignature::unsignedApp(), InstallPlan{at, true, std::nullopt, "1", true}, "Not signed, older than the installed copy", false, true},
        {AppSignature::unsignedApp(), InstallPlan{at, true, "2.0", "1.12", true}, "Not signed, older than the installed 2.0", false, true},
        {AppSignature::unsignedApp(), InstallError::running("Foo"), "Foo is running. Quit it, then install.", true, false},
        {AppSignature::invalidApp("unreadable"), InstallPlan{at}, "Signature does not check out: unreadable", true, false},
    };
    for (const Case& each : cases) {
        InstallCandidate candidate{"/media/me/X/Foo.AppImage", {}, each.signature, each.plan};
        EXPECT_EQ(candidate.detail(), each.detail);
        EXPECT_EQ(candidate.isWarning(), each.warning) << each.detail.toStdString();
        EXPECT_EQ(candidate.canInstall(), each.installable) << each.detail.toStdString();
    }
    InstallCandidate titled{"/media/me/X/Foo.AppImage"};
    EXPECT_EQ(titled.title(), "Foo");
    titled.version = "1.3";
    EXPECT_EQ(titled.title(), "Foo  1.3");
}
