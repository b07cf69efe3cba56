#include "Features/Input/Sources/InputSource.h"
#include "Features/Input/Sources/InputSourceService.h"

#include "Platform/Input/Fake/FakeInputSources.h"

#include <gtest/gtest.h>

using Features::Input::InputSource;
using Features::Input::InputSourceService;

namespace {

InputSource source(const char* id, const char* name, QStringList languages)
{
    return {QString::fromUtf8(id), QString::fromUtf8(name), std::move(languages)};
}

Platform::KeyboardInputSource platformSource(const char* id, const char* name, QStringList languages)
{
    return {QString::fromUtf8(id), QString::fromUtf8(name), std::move(languages)};
}

} // namespace

TEST(InputSource, LabelsAreTheLanguageUnlessItIsSharedThenTheLetters)
{
    struct Case {
        QList<InputSource> enabled;
        QStringList labels;
    };
    const InputSource us = source("com.example.US", "U.S.", {"en"});
    const InputSource british = source("com.example.British", "British", {"en-GB"});
    const InputSource russian = source("com.example.Russian", "Russian", {"ru"});
    const InputSource pinyin = source("com.example.Pinyin", "Pinyin", {"zh-Hans"});
    const InputSource dvorak = source("com.example.Dvorak", "Dvorak", {});
    // X layouts take their letters from the layout and variant, not the
    // names, which would both start with ENG.
    const InputSource xUS = source("xkb:us", "English (US)", {"en"});
    const InputSource xGB = source("xkb:gb", "English (UK)", {"en"});
    const InputSource xDvorak = source("xkb:us(dvorak)", "English (Dvorak)", {"en"});
    const InputSource xRussian = source("xkb:ru", "Russian", {"ru"});
    const QList<Case> cases{
        {{us, russian}, {"EN", "RU"}},
        {{us, british, russian}, {"US", "BRI", "RU"}},
        {{us, pinyin}, {"EN", "ZH"}},
        {{dvorak}, {"DVO"}},
        {{xUS, xRussian}, {"EN", "RU"}},
        {{xUS, xGB, xDvorak, xRussian}, {"US", "GB", "USD", "RU"}},
    };
    for (const Case& each : cases) {
        QStringList labels;
        for (const InputSource& enabled : each.enabled)
            labels.append(InputSource::abbreviation(enabled, each.enabled));
        EXPECT_EQ(labels, each.labels);
    }
    // A source outside the list keeps its language unless two listed share it.
    EXPECT_EQ(InputSource::abbreviation(russian, {us}), "RU");
    EXPECT_EQ(InputSource::abbreviation(source("other", "Australian", {"en-AU"}), {us, british}), "AUS");
    // Punctuation and symbols alone give nothing; letters of any script count.
    EXPECT_EQ(InputSource::abbreviation(source("p", "…!?", {}), {}), "");
    EXPECT_EQ(InputSource::abbreviation(source("g", "Ελληνικά", {}), {}), "ΕΛΛ");
}

TEST(InputSource, PrimaryLanguageIsTheFirstSubtagInLowerCase)
{
    EXPECT_EQ(InputSource::primaryLanguage("zh-Hans"), "zh");
    EXPECT_EQ(InputSource::primaryLanguage("en"), "en");
    EXPECT_EQ(InputSource::primaryLanguage("pt-BR"), "pt");
    EXPECT_EQ(InputSource::primaryLanguage("-DE-"), "de");
    EXPECT_EQ(InputSource::primaryLanguage(""), "");
}

TEST(InputSourceService, OnlyASwitchToAnotherSourceCallsTheHook)
{
    Platform::Fake::FakeInputSources system;
    system.sources = {platformSource("xkb:us", "English (US)", {"en"}),
                      platformSource("xkb:ru", "Russian", {"ru"})};
    InputSourceService service(system);
    QStringList told;
    service.onChange = [&told](const InputSource& now) { told.append(now.id); };

    service.start();
    ASSERT_TRUE(service.isRunning());
    EXPECT_TRUE(system.isWatched());
    EXPECT_EQ(service.abbreviation(), std::nullopt) << "no source selected yet";
    system.selected = system.sources.at(0);
    system.postSelected();
    EXPECT_EQ(told, QStringList{"xkb:us"}) << "from none to one";
    system.postSelected();
    system.selected->name = "English";
    system.postSelected();
    EXPECT_EQ(told, QStringList{"xkb:us"}) << "the same source again, or only renamed";
    EXPECT_EQ(service.current()->name, "English");

    EXPECT_TRUE(service.select("xkb:ru"));
    system.postSelected();
    EXPECT_EQ(told, (QStringList{"xkb:us", "xkb:ru"}));
    EXPECT_EQ(service.abbreviation(), "RU");

    // A second English layout turns the first one's label into letters at
    // the list's next change, which never calls the hook.
    system.sources.append(platformSource("xkb:gb", "English (UK)", {"en"}));
    EXPECT_TRUE(service.select("xkb:us"));
    system.postListChanged();
    EXPECT_EQ(service.abbreviation(), "US");
    EXPECT_EQ(told.size(), 2);

    service.stop();
    EXPECT_FALSE(system.isWatched());
    EXPECT_EQ(service.abbreviation(), "US") << "the last sources stay";
}

TEST(InputSourceService, SelectingAnIdThatIsNotEnabledOrARefusedSwitchGivesFalse)
{
    Platform::Fake::FakeInputSources system;
    system.sources = {platformSource("xkb:us", "English (US)", {"en"})};
    system.selected = system.sources.at(0);
    InputSourceService service(system);
    service.start();
    EXPECT_FALSE(service.select("xkb:de"));
    EXPECT_TRUE(system.selections.isEmpty());
    system.selectStatus = 2;
    EXPECT_FALSE(service.select("xkb:us"));
    EXPECT_EQ(service.current()->id, "xkb:us");
    // Sources without an id are never listed, nor current.
    system.sources.append(platformSource("", "Nameless", {}));
    system.selected = system.sources.at(1);
    service.refresh();
    EXPECT_EQ(service.enabled().size(), 1);
    EXPECT_EQ(service.current(), std::nullopt);
    EXPECT_EQ(service.abbreviation(), std::nullopt);
}
