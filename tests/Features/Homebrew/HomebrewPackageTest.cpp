#include "Features/Homebrew/HomebrewAction.h"
#include "Features/Homebrew/HomebrewPackage.h"
#include "Features/Homebrew/HomebrewPageModel.h"
#include "Features/Homebrew/HomebrewTranscript.h"

#include <gtest/gtest.h>

using Features::Homebrew::HomebrewAction;
using Features::Homebrew::HomebrewPackage;
using Features::Homebrew::HomebrewPageModel;
using Features::Homebrew::HomebrewTranscript;
using Kind = HomebrewPackage::Kind;

TEST(HomebrewPackage, VersionDescriptionAndIdentity)
{
    const struct {
        QStringList installed;
        std::optional<QString> available;
        const char* expected;
    } cases[] = {
        {{"1.2"}, std::nullopt, "1.2"},
        {{"1.1", "1.2"}, QString("1.3"), "1.2 \u2192 1.3"},
        {{}, std::nullopt, "unknown"},
        {{}, QString("2.0"), "unknown \u2192 2.0"},
    };
    for (const auto& c : cases) {
        HomebrewPackage package{"wget", Kind::formula, {}, {}, c.installed, c.available, false, {}};
        EXPECT_EQ(package.versionDescription(), QString::fromUtf8(c.expected));
        EXPECT_EQ(package.isOutdated(), c.available.has_value());
    }
    HomebrewPackage git;
    git.name = "git";
    EXPECT_EQ(git.id(), "formula:git");
    git.kind = Kind::cask;
    EXPECT_EQ(git.id(), "cask:git");
    EXPECT_EQ(HomebrewPackage::kindFrom("cask"), Kind::cask);
    EXPECT_EQ(HomebrewPackage::kindFrom("Cask"), std::nullopt);
}

TEST(HomebrewAction, ArgumentsDescriptionsAndValidity)
{
    EXPECT_EQ(HomebrewAction::upgrade("wget").arguments(), (QStringList{"upgrade", "wget"}));
    EXPECT_EQ(HomebrewAction::uninstall("wget").arguments(), (QStringList{"uninstall", "wget"}));
    EXPECT_EQ(HomebrewAction::install("wget").arguments(), (QStringList{"install", "wget"}));
    EXPECT_EQ(HomebrewAction::upgradeAll().arguments(), (QStringList{"upgrade"}));
    EXPECT_EQ(HomebrewAction::upgrade("wget").description(), "Upgrading wget");
    EXPECT_EQ(HomebrewAction::uninstall("wget").description(), "Uninstalling wget");
    EXPECT_EQ(HomebrewAction::install("wget").description(), "Installing wget");
    EXPECT_EQ(HomebrewAction::upgradeAll().description(), "Upgrading everything out of date");

    const struct {
        QString name;
        bool valid;
    } names[] = {
        {"wget", true},
        {"  wget", true}, // untrimmed, still a name
        {"", false},
        {" \t \u00a0\u2003", false},
        {"\n", true}, // line breaks are not blanks here
        {"--force", false},
        {"-x", false},
        {" -x", true}, // not read as an option: it begins with a space
    };
    for (const auto& c : names) {
        EXPECT_EQ(HomebrewAction::upgrade(c.name).isValid(), c.valid) << c.name.toStdString();
        EXPECT_EQ(HomebrewAction::uninstall(c.name).isValid(), c.valid) << c.name.toStdString();
    }
    EXPECT_TRUE(HomebrewAction::upgradeAll().isValid());
    EXPECT_EQ(HomebrewAction::upgrade("  wget").arguments().last(), "  wget");
}

TEST(HomebrewTranscript, KeepsFortyThousandCharactersAndCutsToTheLastThirtyThousand)
{
    const QString full(40000, u'a');
    EXPECT_EQ(HomebrewTranscript::appended(full.chopped(1), "b").size(), 40000);
    const QString cut = HomebrewTranscript::appended(full, "b");
    EXPECT_EQ(cut.size(), 30000);
    EXPECT_TRUE(cut.endsWith(u'b'));
    // Characters as a reader counts them: an accent stays with its letter,
    // and 40000 of them are not cut though they take more units.
    const QString accented = QString("e\u0301").repeated(40000);
    EXPECT_EQ(HomebrewTranscript::appended(accented.chopped(2), "e\u0301"), accented);
    const QString cutAccents = HomebrewTranscript::appended(accented, "x");
    EXPECT_EQ(cutAccents.size(), 29999 * 2 + 1);
    EXPECT_TRUE(cutAccents.startsWith("e\u0301"));
}

TEST(HomebrewPageModel, VisibleRowsAndSummary)
{
    const QList<HomebrewPackage> packages = {
        {"awk", Kind::formula, QString("pattern scanning"), {}, {"1"}, QString("2"), true, {}},
        {"curl", Kind::formula, QString("get a file"), {}, {"8"}, {}, false, {}},
        {"Firefox", Kind::cask, std::nullopt, {}, {"120"}, QString("121"), false, {"Firefox.app"}},
        {"wget", Kind::formula, std::nullopt, {}, {"1.2"}, {}, false, {}},
    };
    const auto names = [](const QList<HomebrewPackage>& list) {
        QStringList out;
        for (const auto& p : list)
            out << p.name;
        return out;
    };
    EXPECT_EQ(names(HomebrewPageModel::visible(packages, "", false)), (QStringList{"awk", "curl", "Firefox", "wget"}));
    EXPECT_EQ(names(HomebrewPageModel::visible(packages, "", true)), (QStringList{"awk", "Firefox"}));
    EXPECT_EQ(names(HomebrewPageModel::visible(packages, "FIRE", false)), (QStringList{"Firefox"}));
    EXPECT_EQ(names(HomebrewPageModel::visible(packages, "file", false)), (QStringList{"curl"})); // description
    EXPECT_EQ(names(HomebrewPageModel::visible(packages, "c", true)), (QStringList{"awk"})); // both filters
    EXPECT_EQ(names(HomebrewPageModel::visible(packages, " ", false)), (QStringList{"awk", "curl"})); // as typed
    EXPECT_EQ(HomebrewPageModel::summary(true, 0, 0), "Loading");
    EXPECT_EQ(HomebrewPageModel::summary(true, 42, 3), "42 installed, 3 outdated");
    EXPECT_EQ(HomebrewPageModel::summary(false, 42, 0), "42 installed");
    EXPECT_EQ(HomebrewPageModel::summary(false, 0, 0), "0 installed");
}
