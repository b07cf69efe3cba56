#include "Platform/Input/Keyboard/XkbInputSources.h"
#include "Platform/Input/Keyboard/XkbRulesNames.h"

#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using Platform::Linux::XkbInputSources;
using Platform::Linux::XkbRulesNames;

namespace {

// Gives the display's keyboard these layouts, as the desktop would.
bool setLayouts(const VirtualDisplay& display, const QStringList& arguments)
{
    QProcess setxkbmap;
    setxkbmap.setProcessEnvironment(display.environment());
    setxkbmap.start(QStringLiteral("setxkbmap"), arguments);
    return setxkbmap.waitForFinished(10000) && setxkbmap.exitCode() == 0;
}

// The property's bytes, zero bytes and all.
template <size_t length> QByteArray rulesBytes(const char (&text)[length])
{
    return QByteArray(text, qsizetype(length - 1));
}

QStringList idsOf(const QList<Platform::KeyboardInputSource>& sources)
{
    QStringList ids;
    for (const Platform::KeyboardInputSource& source : sources)
        ids.append(source.id);
    return ids;
}

} // namespace

TEST(XkbRulesNames, EachGroupIsItsLayoutWithItsVariant)
{
    struct Case {
        QByteArray property;
        QStringList layouts;
    };
    const QList<Case> cases{
        {rulesBytes("evdev\0pc105\0us,ru\0,\0grp:alt_shift_toggle\0"), {"us", "ru"}},
        {rulesBytes("evdev\0pc105\0us,gb,us\0,,dvorak\0\0"), {"us", "gb", "us(dvorak)"}},
        {rulesBytes("evdev\0pc105\0de\0"), {"de"}},
        {rulesBytes("evdev\0pc105\0a,b,c,d,e\0\0\0"), {"a", "b", "c", "d"}},
        {rulesBytes("evdev\0pc105\0,ru\0\0"), {}},
        {rulesBytes("evdev\0pc105"), {}},
        {QByteArray(), {}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(XkbRulesNames::layouts(each.property), each.layouts) << each.property.toStdString();
}

TEST(XkbInputSources, ListsLabelsSelectsAndFollowsTheXKeyboardsGroups)
{
    if (QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty())
        GTEST_SKIP() << "setxkbmap (x11-xkb-utils) is not installed";
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    ASSERT_TRUE(setLayouts(display, {"-layout", "us,ru"}));
    XkbInputSources sources(display.name());

    const QList<Platform::KeyboardInputSource> enabled = sources.enabled();
    ASSERT_EQ(idsOf(enabled), (QStringList{"xkb:us", "xkb:ru"}));
    EXPECT_EQ(enabled.at(0).name, "English (US)");
    EXPECT_EQ(enabled.at(1).name, "Russian");
    EXPECT_EQ(enabled.at(0).languages.value(0), "en");
    EXPECT_EQ(enabled.at(1).languages.value(0), "ru");
    ASSERT_TRUE(sources.current());
    EXPECT_EQ(sources.current()->id, "xkb:us");

    int selectedNotices = 0;
    int listNotices = 0;
    ASSERT_TRUE(sources.watch([&] { ++selectedNotices; }, [&] { ++listNotices; }));
    EXPECT_EQ(sources.select("xkb:de"), std::nullopt) << "not enabled";
    EXPECT_EQ(sources.select("xkb:ru"), 0);
    EXPECT_TRUE(eventually([&] { return selectedNotices > 0; }));
    EXPECT_EQ(sources.current()->id, "xkb:ru");

    // Another tool changing the layouts is a change of the list.
    ASSERT_TRUE(setLayouts(display, {"-layout", "us,gb,us", "-variant", ",,dvorak"}));
    EXPECT_TRUE(eventually([&] { return listNotices > 0 && sources.enabled().size() == 3; }));
    EXPECT_EQ(idsOf(sources.enabled()), (QStringList{"xkb:us", "xkb:gb", "xkb:us(dvorak)"}));

    sources.stopWatching();
    const int before = selectedNotices;
    EXPECT_EQ(sources.select("xkb:gb"), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(selectedNotices, before) << "no notices once stopped";
}

TEST(XkbInputSources, WithoutADisplayThereAreNoSources)
{
    XkbInputSources sources(QByteArray{});
    EXPECT_TRUE(sources.enabled().isEmpty());
    EXPECT_EQ(sources.current(), std::nullopt);
    EXPECT_EQ(sources.select("xkb:us"), std::nullopt);
    EXPECT_FALSE(sources.watch([] {}, [] {}));
}
