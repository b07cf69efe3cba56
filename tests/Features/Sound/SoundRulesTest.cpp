#include "Core/Settings/Defaults.h"
#include "Features/Sound/AudioPriority.h"
#include "Features/Sound/AudioPriorityPass.h"
#include "Features/Sound/HeadphoneRoute.h"
#include "Features/Sound/OutputCycle.h"
#include "Features/Sound/SoundSettings.h"
#include "Platform/Audio/SoundSnapshot.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Features::Sound;
using Transport = HeadphoneRoute::Transport;

namespace {

Platform::SoundDevice device(const char* uid, const char* name = "")
{
    Platform::SoundDevice made;
    made.uid = QString::fromLatin1(uid);
    made.name = QString::fromLatin1(name);
    return made;
}

} // namespace

TEST(OutputCycle, MovesToTheNextWrappingAndStartsAtTheFirstForAnUnlistedDefault)
{
    const QList<Platform::SoundDevice> three{device("desk"), device("phones"), device("studio")};
    struct Case {
        QString current;
        QList<Platform::SoundDevice> devices;
        std::optional<QString> expected;
    } cases[] = {
        {"studio", three, "desk"},
        {"desk", three, "phones"},
        {"aggregate", three, "desk"},
        {"", three, "desk"},
        {"desk", {device("desk")}, std::nullopt},
        {"desk", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto next = OutputCycle::next(c.current, c.devices);
        EXPECT_EQ(next ? std::optional(next->uid) : std::nullopt, c.expected) << c.current.toStdString();
    }
}

TEST(HeadphoneRoute, TransportAndHeadphonesComeFromTheBusTheDriverAndTheActivePort)
{
    struct Case {
        const char* bus;
        const char* api;
        const char* portName;
        const char* portKind;
        Transport transport;
        bool headphones;
        bool personal;
    } cases[] = {
        {"pci", "alsa", "analog-output-headphones", "headphones", Transport::builtIn, true, true},
        {"pci", "alsa", "analog-output-speaker", "speaker", Transport::builtIn, false, false},
        {"pci", "alsa", "hdmi-output-0", "hdmi", Transport::other, false, false},
        {"pci", "alsa", "", "", Transport::builtIn, false, false},
        {"", "bluez5", "headset-output", "headset", Transport::bluetooth, true, true},
        {"bluetooth", "", "", "", Transport::bluetooth, false, true},
        {"usb", "alsa", "analog-output", "", Transport::usb, false, true},
        {"", "", "", "", Transport::unknown, false, false},
        {"", "null", "", "", Transport::other, false, false},
    };
    for (const Case& c : cases) {
        Platform::SoundSnapshot snapshot;
        Platform::SoundDevice out = device("out");
        out.bus = QString::fromLatin1(c.bus);
        out.api = QString::fromLatin1(c.api);
        out.activePortName = QString::fromLatin1(c.portName);
        out.activePortKind = QString::fromLatin1(c.portKind);
        snapshot.outputs = {out};
        snapshot.defaultOutputUid = QStringLiteral("out");
        const auto route = HeadphoneRoute::of(snapshot);
        ASSERT_TRUE(route);
        EXPECT_EQ(route->transport, c.transport) << c.bus << c.api << c.portName;
        EXPECT_EQ(route->headphones, c.headphones) << c.portName;
        EXPECT_EQ(route->isPersonal(), c.personal) << c.bus << c.api << c.portName;
    }
    EXPECT_EQ(HeadphoneRoute::of(Platform::SoundSnapshot{}), std::nullopt);
}

TEST(HeadphoneRoute, LowersOnlyWhenHeadphonesGaveWayToTheBuiltInSpeakers)
{
    const HeadphoneRoute jack{"card", Transport::builtIn, true};
    const HeadphoneRoute speakers{"card", Transport::builtIn, false};
    const HeadphoneRoute bluetooth{"buds", Transport::bluetooth, true};
    const HeadphoneRoute usb{"dac", Transport::usb, false};
    const HeadphoneRoute hdmi{"screen", Transport::other, false};
    struct Case {
        HeadphoneRoute old;
        HeadphoneRoute now;
        bool oldConnected;
        bool lowers;
    } cases[] = {
        {jack, speakers, true, true},        // unplugged from the jack
        {bluetooth, speakers, false, true},  // headphones switched off
        {bluetooth, speakers, true, false},  // speakers picked, headphones still there
        {usb, hdmi, false, false},           // not to the built-in speakers
        {speakers, jack, true, false},       // the old route was not personal
        {hdmi, speakers, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeadphoneRoute::headphonesWentAway(c.old, c.now, c.oldConnected), c.lowers)
            << c.old.uid.toStdString() << " to " << c.now.uid.toStdString();

    EXPECT_EQ(HeadphoneRoute::loweredLevel(0.8f, 0.2f), 0.2f);
    EXPECT_EQ(HeadphoneRoute::loweredLevel(0.15f, 0.2f), std::nullopt);
    EXPECT_EQ(HeadphoneRoute::loweredLevel(0.2005f, 0.2f), std::nullopt);
}

TEST(AudioPriority, AddingMovingSteppingAndRemovingKeepTheListsOrder)
{
    using Entry = Core::AudioPriorityEntry;
    const QList<Entry> list{{"a", "A"}, {"b", "B"}, {"c", "C"}};
    EXPECT_EQ(AudioPriority::adding({"d", "D"}, list), (QList<Entry>{{"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}}));
    EXPECT_EQ(AudioPriority::adding({"b", "Renamed"}, list), (QList<Entry>{{"a", "A"}, {"b", "Renamed"}, {"c", "C"}}));
    EXPECT_EQ(AudioPriority::moving({2}, 0, list), (QList<Entry>{{"c", "C"}, {"a", "A"}, {"b", "B"}}));
    EXPECT_EQ(AudioPriority::moving({0, 1}, 3, list), (QList<Entry>{{"c", "C"}, {"a", "A"}, {"b", "B"}}));
    EXPECT_EQ(AudioPriority::stepping({"b", "B"}, -1, list), (QList<Entry>{{"b", "B"}, {"a", "A"}, {"c", "C"}}));
    EXPECT_EQ(AudioPriority::stepping({"a", "A"}, -1, list), list);
    EXPECT_EQ(AudioPriority::stepping({"c", "C"}, 1, list), list);
    EXPECT_EQ(AudioPriority::stepping({"b", "other name"}, 1, list), list);
    EXPECT_EQ(AudioPriority::removing("a", {{"a", "A"}, {"b", "B"}, {"a", "Again"}}), (QList<Entry>{{"b", "B"}}));
}

namespace {

// One kind's passes over time, as the service runs them.
struct PriorityRun {
    AudioPriorityState state;
    QStringList priority;
    std::optional<QString> current;

    PriorityRun(QStringList present, std::optional<QString> current, QStringList priority)
        : state(AudioPriorityState::starting(present, current))
        , priority(std::move(priority))
        , current(std::move(current))
    {
    }
    // A pass at `seconds`; what it switched to, applied as the server would.
    std::optional<QString> pass(double seconds, const QStringList& present)
    {
        const qint64 now = qint64(seconds * 1000);
        const auto target = AudioPriorityPass::decide(state, present, current, priority, now);
        if (target) {
            AudioPriorityPass::switched(state, *target, present, now);
            current = target;
        } else {
            AudioPriorityPass::keptAsIs(state, current, present);
        }
        return target;
    }
};

} // namespace

TEST(AudioPriorityPass, FollowsTheHardwareAndLeavesThePersonsChoiceAlone)
{
    // Nothing listed: nothing moves, whatever happens.
    PriorityRun unlisted({"speakers"}, "speakers", {});
    EXPECT_EQ(unlisted.pass(1, {"speakers", "dac"}), std::nullopt);

    // A listed device connects with no choice made: the default moves to it.
    PriorityRun connects({"speakers"}, "speakers", {"dac", "speakers"});
    EXPECT_EQ(connects.pass(10, {"speakers", "dac"}), "dac");
    // Its own switch is not taken for a choice later.
    EXPECT_EQ(connects.pass(11, {"speakers", "dac"}), std::nullopt);
    EXPECT_FALSE(connects.state.userChoseAt);

    // A device that connects is not the most preferred one already there.
    PriorityRun lesser({"speakers", "dac"}, "speakers", {"dac", "usb", "speakers"});
    EXPECT_EQ(lesser.pass(10, {"speakers", "dac", "usb"}), std::nullopt);

    // The server made a fresh unlisted device the default: back to the listed one.
    PriorityRun followed({"speakers", "dac"}, "dac", {"dac", "speakers"});
    followed.current = "hdmi";
    EXPECT_EQ(followed.pass(10, {"speakers", "dac", "hdmi"}), "dac");

    // The default goes away: the best listed device that is left.
    PriorityRun lost({"speakers", "dac", "usb"}, "dac", {"dac", "usb", "speakers"});
    lost.current = "speakers";
    EXPECT_EQ(lost.pass(10, {"speakers", "usb"}), "usb");
}

TEST(AudioPriorityPass, RespectsAChoiceForFifteenSecondsAndActsOnlyAtTheNextChange)
{
    PriorityRun run({"speakers", "dac"}, "dac", {"dac", "usb", "speakers"});
    run.current = "speakers"; // the person picks the speakers
    EXPECT_EQ(run.pass(100, {"speakers", "dac"}), std::nullopt);
    EXPECT_EQ(run.state.userChoseAt, 100'000);
    // A listed device within the 15 s is left alone, and not switched to once they end.
    EXPECT_EQ(run.pass(110, {"speakers", "dac", "usb"}), std::nullopt);
    EXPECT_EQ(run.pass(116, {"speakers", "dac", "usb"}), std::nullopt);
    // Afterwards the picked device stays until it goes.
    EXPECT_EQ(run.pass(130, {"speakers", "dac", "usb"}), std::nullopt);
    EXPECT_EQ(run.pass(131, {"dac", "usb"}), "dac");
}

TEST(SoundSettings, TheCeilingsAndListsAreReadThroughTheirRules)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    SoundSettings settings(defaults);
    // App levels stop at 100 %, and with boost at the desktops' 150 %.
    EXPECT_EQ(settings.levelCeiling(), 1.0f);
    defaults.rules().write(SoundSettings::Declared::allowsBoost, true);
    EXPECT_EQ(settings.levelCeiling(), 1.5f);

    // The ceiling is read through its rule; a list that does not decode is empty.
    store.setObject(QStringLiteral("mixer.headphoneGuard.level"), 0.9);
    EXPECT_EQ(settings.headphoneGuardLevel(), 0.5f);
    store.setObject(QStringLiteral("mixer.headphoneGuard.level"), -1.0);
    EXPECT_EQ(settings.headphoneGuardLevel(), 0.0f);
    store.setObject(QStringLiteral("mixer.priority.outputs"), QByteArray(R"([{"uid":"a"}])"));
    EXPECT_TRUE(settings.priorityList(false).isEmpty());
    settings.setPriorityList({{"a", "A"}}, false);
    EXPECT_EQ(store.object(QStringLiteral("mixer.priority.outputs"))->toData(), QByteArray(R"([{"name":"A","uid":"a"}])"));
    EXPECT_EQ(settings.priorityList(false), (QList<Core::AudioPriorityEntry>{{"a", "A"}}));
}
