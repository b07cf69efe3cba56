#include "Features/Scripts/ScriptFilterOutput.h"

#include <gtest/gtest.h>

using Features::Scripts::ScriptFilterItem;
using Features::Scripts::ScriptFilterOutput;
using FilterFailure = ScriptFilterOutput::Failure;

namespace {

ScriptFilterOutput filterOutputOf(const QByteArray& printout)
{
    const ScriptFilterOutput::Parsed result = ScriptFilterOutput::parse(printout);
    EXPECT_TRUE(std::holds_alternative<ScriptFilterOutput>(result)) << printout.toStdString();
    return std::holds_alternative<ScriptFilterOutput>(result) ? std::get<ScriptFilterOutput>(result) : ScriptFilterOutput{};
}

ScriptFilterItem onlyFilterItem(const QByteArray& itemJson)
{
    const ScriptFilterOutput output = filterOutputOf("{\"items\":[" + itemJson + "]}");
    EXPECT_EQ(output.items.size(), 1) << itemJson.toStdString();
    return output.items.value(0);
}

} // namespace

TEST(ScriptFilterOutput, PrintoutsThatAreNotAListSayWhatWasPrinted)
{
    struct Case {
        QByteArray printout;
        FilterFailure failure;
    };
    const Case cases[] = {
        {"", {FilterFailure::Kind::notJSON, "It printed nothing"}},
        {"hello\n", {FilterFailure::Kind::notJSON, "It printed hello"}},
        {"\"just a string\"", {FilterFailure::Kind::notJSON, "It printed \"just a string\""}},
        {"\n\nfirst\nsecond\n{", {FilterFailure::Kind::notJSON, "It printed first"}},
        {"[1,2]", {FilterFailure::Kind::noItemsList, "The JSON has no \"items\" list"}},
        {"{\"rerun\":1}", {FilterFailure::Kind::noItemsList, "The JSON has no \"items\" list"}},
        {"{\"items\":{}}", {FilterFailure::Kind::noItemsList, "The JSON has no \"items\" list"}},
    };
    for (const Case& c : cases) {
        const ScriptFilterOutput::Parsed result = ScriptFilterOutput::parse(c.printout);
        ASSERT_TRUE(std::holds_alternative<FilterFailure>(result)) << c.printout.toStdString();
        EXPECT_EQ(std::get<FilterFailure>(result), c.failure) << c.printout.toStdString();
    }
    // Only the first 80 bytes are quoted; a character cut there is replaced.
    const auto cut = std::get<FilterFailure>(ScriptFilterOutput::parse(QByteArray(79, 'x') + "é and more"));
    EXPECT_EQ(cut.text, "It printed " + QString(79, u'x') + QChar(0xFFFD));
}

TEST(ScriptFilterOutput, ReadsTheFirstTwoHundredItemsAndTheRerun)
{
    QByteArray many = "{\"items\":[";
    for (int i = 0; i < 250; ++i)
        many += (i ? ",{\"title\":\"" : "{\"title\":\"") + QByteArray::number(i) + "\"}";
    EXPECT_EQ(filterOutputOf(many + "]}").items.size(), 200);

    QByteArray numbersFirst = "{\"items\":[";
    for (int i = 0; i < 200; ++i)
        numbersFirst += "1,";
    EXPECT_TRUE(filterOutputOf(numbersFirst + "{\"title\":\"late\"}]}").items.isEmpty());

    struct Case {
        const char* rerun;
        std::optional<double> seconds;
    };
    const Case cases[] = {{"0", 0.1}, {"30", 5.0}, {"2.5", 2.5}, {"\"2\"", std::nullopt},
                          {"true", 1.0}, {"false", std::nullopt}, {"null", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(filterOutputOf(QByteArray("{\"items\":[],\"rerun\":") + c.rerun + "}").rerun, c.seconds) << c.rerun;
}

TEST(ScriptFilterOutput, ItemsFollowTheTextRules)
{
    const ScriptFilterOutput titles =
        filterOutputOf(R"({"items":[{"title":""},{"title":true},{"title":null},{},3,{"title":42},{"title":"  "}]})");
    ASSERT_EQ(titles.items.size(), 2);
    EXPECT_EQ(titles.items[0].title, u"42");
    EXPECT_EQ(titles.items[1].title, u"  ");

    const ScriptFilterItem full = onlyFilterItem(R"({"title":"t","uid":"","subtitle":"","arg":["a",2,1.5,true,null],
        "valid":"false","autocomplete":"","quicklookurl":"","icon":{"type":"FileIcon","path":"x.png"},
        "text":{"copy":"","largetype":7}})");
    EXPECT_EQ(full.uid, u"");
    EXPECT_FALSE(full.subtitle);
    EXPECT_EQ(full.arguments, (QStringList{"a", "2", "1.5"}));
    EXPECT_TRUE(full.isValid);
    EXPECT_EQ(full.autocomplete, u"");
    EXPECT_FALSE(full.quicklookURL);
    EXPECT_EQ(full.icon, (ScriptFilterItem::Icon{ScriptFilterItem::Icon::Kind::image, "x.png"}));
    EXPECT_EQ(full.copyText, u"");
    EXPECT_EQ(full.largeType, u"7");

    EXPECT_EQ(onlyFilterItem(R"({"title":"t","arg":""})").arguments, QStringList{""});
    EXPECT_TRUE(onlyFilterItem(R"({"title":"t"})").arguments.isEmpty());
    EXPECT_FALSE(onlyFilterItem(R"({"title":"t","valid":false})").isValid);
    EXPECT_FALSE(onlyFilterItem(R"({"title":"t","valid":0})").isValid);
    EXPECT_FALSE(onlyFilterItem(R"({"title":"t","icon":{"type":"fileicon","path":""}})").icon);
    EXPECT_EQ(onlyFilterItem(R"({"title":"t","icon":{"type":"fileicon","path":"~/a"}})").icon->kind,
              ScriptFilterItem::Icon::Kind::fileIcon);
}

TEST(ScriptFilterOutput, ModifiersAreSortedByKeyAndInheritTheItemsArguments)
{
    const ScriptFilterItem item = onlyFilterItem(R"({"title":"t","arg":"x","mods":{
        "shift":{"arg":["s"],"subtitle":""},"alt":{"valid":false},"cmd":{"subtitle":"Open in browser"},
        "Ctrl":{},"fn":"not an object"}})");
    QStringList keys;
    for (const ScriptFilterItem::Modifier& modifier : item.mods)
        keys.append(modifier.key);
    EXPECT_EQ(keys, (QStringList{"Ctrl", "alt", "cmd", "shift"}));
    EXPECT_EQ(item.mods[1].arguments, QStringList{"x"});
    EXPECT_FALSE(item.mods[1].isValid);
    EXPECT_EQ(item.mods[2].subtitle, u"Open in browser");
    EXPECT_EQ(item.mods[3].arguments, QStringList{"s"});
    EXPECT_EQ(item.mods[3].subtitle, u"");
}
