#include "Core/Settings/SettingsRules.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Input/Keys/CapsLockMapping.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/Keys/KeyboardInputService.h"
#include "Features/Input/Mouse/MouseAcceleration.h"
#include "Features/Input/Mouse/MouseInputService.h"
#include "Features/Input/Mouse/MultitouchFingers.h"
#include "Features/Input/Mouse/TouchpadMiddleClick.h"
#include "Platform/Input/Fake/FakeTouchpadClickMethod.h"
#include "Platform/Input/Fake/FakeTouchpadContacts.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Platform/Input/Fake/FakeInputRemapping.h"
#include "Platform/Input/Fake/FakePointerAcceleration.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/FakeInputTapRig.h"

#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Features::Input;
using Platform::InputTapLocation;
using Platform::SystemInputEvent;
namespace Type = Platform::SystemEventType;

namespace {

SystemInputEvent keyAt(uint32_t type, int64_t code, double ms)
{
    SystemInputEvent event;
    event.type = type;
    event.keyCode = code;
    event.timestamp = uint64_t(ms * 1'000'000);
    return event;
}

class InputServicesTest : public ::testing::Test, protected FakeInputTapRig {
protected:
    Core::SettingsRules& rules() { return defaults.rules(); }
    // Delivered at the hid tap; false when swallowed.
    bool keyThrough(uint32_t type, int64_t code, double ms)
    {
        return maker.deliver(InputTapLocation::hid, keyAt(type, code, ms)).has_value();
    }
    bool tapsRun() { return eventually([&] { return !taps.status().empty(); }); }

    Platform::Fake::FakeInputRemapping remapping;
    Platform::Fake::FakePointerAcceleration pointers;
    Platform::Fake::FakeWindowSystem windows;
    CapsLockMapping capsLock{remapping, defaults.rules()};
    QTemporaryDir folder;
    Core::SystemStateRecord record{folder.filePath(QStringLiteral("system-state.json"))};
    MouseAcceleration acceleration{pointers, record, defaults.rules()};
    Platform::Fake::FakeTouchpadContacts contacts;
    Platform::Fake::FakeTouchpadClickMethod clickMethod;
    MultitouchFingers fingers{contacts};
    TouchpadMiddleClick middleClick{clickMethod, record};
    KeyboardInputService keyboard{{defaults.rules(), taps, remapping, capsLock, QStringLiteral("tessary"), &windows}};
    MouseInputService mouse{{defaults, taps, acceleration, pointers, fingers, middleClick}};
};

} // namespace

TEST_F(InputServicesTest, SettingsReadWithTheirClamps)
{
    struct IntCase {
        Core::Setting<int> setting;
        int stored;
        int read;
    };
    for (const IntCase& c : {IntCase{InputSettings::keyDebounceMilliseconds, 0, 30},
                             IntCase{InputSettings::keyDebounceMilliseconds, 5, 10},
                             IntCase{InputSettings::keyDebounceMilliseconds, 250, 100},
                             IntCase{InputSettings::keyDebounceMilliseconds, 40, 40},
                             IntCase{InputSettings::linearScrollLines, 0, 3},
                             IntCase{InputSettings::linearScrollLines, 25, 10},
                             IntCase{InputSettings::clickFilterMilliseconds, 0, 60},
                             IntCase{InputSettings::clickFilterMilliseconds, 5, 20},
                             IntCase{InputSettings::clickFilterMilliseconds, 500, 200}}) {
        store.setObject(c.setting.key, Platform::SettingsValue(c.stored));
        EXPECT_EQ(rules().read(c.setting), c.read) << c.setting.key.toStdString() << " " << c.stored;
    }
    for (auto [stored, read] : {std::pair{0.0, 0.6}, {-1.0, 0.6}, {0.1, 0.3}, {5.0, 2.0}, {1.2, 1.2}}) {
        store.setObject(InputSettings::quitProtectionHoldSeconds.key, Platform::SettingsValue(stored));
        EXPECT_DOUBLE_EQ(rules().read(InputSettings::quitProtectionHoldSeconds), read) << stored;
    }
    store.setObject(InputSettings::keyDebounceKeys.key, Platform::SettingsValue(QStringList{"a"}));
    EXPECT_TRUE(rules().read(InputSettings::keyDebounceKeys).isEmpty());
}

TEST_F(InputServicesTest, KeyboardPushesOnlyOnAChangeARefusalOrNewAccess)
{
    rules().write(InputSettings::keyDebounce, true);
    keyboard.apply();
    ASSERT_TRUE(tapsRun());
    EXPECT_TRUE(keyThrough(Type::keyDown, 0, 0));
    EXPECT_TRUE(keyThrough(Type::keyUp, 0, 50));
    keyboard.apply();
    EXPECT_FALSE(keyThrough(Type::keyDown, 0, 60)) << "unchanged settings keep the consumer and its state";
    EXPECT_FALSE(keyThrough(Type::keyUp, 0, 70));

    remapping.access = false;
    keyboard.apply();
    EXPECT_TRUE(eventually([&] { return keyThrough(Type::keyUp, 0, 80); }))
        << "new access pushes a fresh consumer: the old swallowed release is forgotten";

    keyboard.stop();
    EXPECT_FALSE(keyboard.applied());
    keyboard.apply();
    EXPECT_TRUE(keyboard.applied()) << "stop then apply pushes again";

    rules().write(InputSettings::keyDebounce, false);
    keyboard.apply();
    EXPECT_TRUE(eventually([&] { return taps.status().empty(); })) << "no owner left: the taps stop";
}

TEST_F(InputServicesTest, AClickOnTheFrontAppsTaskBarButtonMinimisesItsWindowsOnce)
{
    windows.active = 10;
    windows.setTaskBarButtons({{1, 10, QRect(0, 560, 48, 40), false},
                               {2, 10, QRect(0, 560, 48, 40), false},
                               {3, 20, QRect(48, 560, 48, 40), false}});
    rules().write(InputSettings::taskBarClicks, true);
    keyboard.apply();
    ASSERT_TRUE(tapsRun());
    const auto clickThrough = [&](QPointF at) {
        SystemInputEvent press;
        press.type = Type::leftMouseDown;
        press.location = at;
        const bool pressed = maker.deliver(InputTapLocation::session, press).has_value();
        SystemInputEvent release = press;
        release.type = Type::leftMouseUp;
        const bool released = maker.deliver(InputTapLocation::session, release).has_value();
        EXPECT_EQ(pressed, released) << "a release goes where its press went";
        return pressed;
    };
    ASSERT_TRUE(eventually([&] { return !clickThrough({10, 580}); })) << "the button places arrive";
    EXPECT_TRUE(eventually([&] { return windows.minimised == QList<quint64>{1, 2}; }));
    EXPECT_TRUE(clickThrough({60, 580})) << "another app's button stays the task bar's";
    EXPECT_TRUE(clickThrough({10, 100}));

    rules().write(InputSettings::taskBarClicks, false);
    keyboard.apply();
    EXPECT_TRUE(eventually([&] { return taps.status().empty(); }));
    EXPECT_EQ(windows.minimised, (QList<quint64>{1, 2}));
}

TEST_F(InputServicesTest, KeyboardMapsCapsLockOnlyWhileTheSuperKeyUsesIt)
{
    rules().write(InputSettings::superKey, true);
    store.setObject(InputSettings::superKeySource.key, Platform::SettingsValue("leftFoot"));
    EXPECT_TRUE(keyboard.wantsCapsLockMapping()) << "an unknown source is Caps Lock";
    keyboard.apply();
    EXPECT_TRUE(remapping.capsMapped);
    ASSERT_TRUE(tapsRun());
    EXPECT_FALSE(keyThrough(Type::keyDown, 79, 0)) << "F18 never reaches an application";

    rules().write(InputSettings::superKeySource, QStringLiteral("rightOption"));
    keyboard.apply();
    EXPECT_FALSE(remapping.capsMapped);

    rules().write(InputSettings::superKeySource, QStringLiteral("capsLock"));
    keyboard.apply();
    store.setObject(InputSettings::savedKeyMappingKey,
                    Platform::SettingsValue(Platform::SettingsValue::Dictionary{{"4", 1}}));
    keyboard.stop();
    EXPECT_FALSE(remapping.capsMapped);
    EXPECT_FALSE(store.object(InputSettings::savedKeyMappingKey)) << "stale saved mappings are dropped";
}

TEST_F(InputServicesTest, TurningEveryChangeOffKeepsTheirOptions)
{
    rules().write(InputSettings::quitProtection, true);
    rules().write(InputSettings::keyDebounceMilliseconds, 40);
    rules().write(InputSettings::quitProtectionApps, QStringList{"org.example.Editor"});
    rules().write(InputSettings::clickFilter, true);
    rules().write(InputSettings::linearScrollLines, 5);
    EXPECT_TRUE(keyboard.anyOn());
    EXPECT_TRUE(mouse.tapFeaturesOn());
    keyboard.turnOffAll();
    mouse.turnOffAll();
    EXPECT_FALSE(keyboard.anyOn());
    EXPECT_FALSE(mouse.tapFeaturesOn());
    EXPECT_EQ(rules().read(InputSettings::keyDebounceMilliseconds), 40);
    EXPECT_EQ(rules().read(InputSettings::quitProtectionApps), QStringList{"org.example.Editor"});
    EXPECT_EQ(rules().read(InputSettings::linearScrollLines), 5);
}

TEST_F(InputServicesTest, MouseBuildsItsConsumersAndHoldsOneFingerWatch)
{
    defaults.setShortcutMap({{QStringLiteral("thumb"), Core::GlobalShortcut{17, 0x100, "t"}}},
                            InputSettings::buttonShortcutsKey);
    rules().write(InputSettings::buttonShortcutsEnabled, true);
    EXPECT_TRUE(mouse.consumers(fingers.source()).empty()) << "no binding names a trigger";
    EXPECT_TRUE(mouse.tapFeaturesOn()) << "the stored entries still count";

    rules().write(InputSettings::threeFingerMiddleClick, true);
    rules().write(InputSettings::clickFilter, true);
    rules().write(InputSettings::invertMouseScroll, true);
    rules().write(InputSettings::smoothScroll, true);
    mouse.apply();
    EXPECT_EQ(fingers.users(), 1);
    EXPECT_EQ(contacts.starts, 1);
    QStringList ids;
    for (const auto& consumer : mouse.consumers(fingers.source()))
        ids.append(consumer->id());
    EXPECT_EQ(ids, QStringList({"mouse.clickFilter", "mouse.invertScroll", "mouse.smoothScroll"}))
        << "the middle click is the touchpad driver's, not a consumer";
    contacts.touching = {true, 2, 1};
    EXPECT_EQ(fingers.reading(), (FingerState{true, 2, false}));
    rules().write(InputSettings::clickFilter, false);
    mouse.apply();
    EXPECT_EQ(fingers.users(), 0) << "the middle click alone needs no finger watch";
    EXPECT_EQ(contacts.stops, 1);
    EXPECT_EQ(fingers.reading(), (FingerState{false, 0, true})) << "a stopped watch knows nothing";
}

TEST_F(InputServicesTest, TheMiddleClickCountsFingersAndPutsEachTouchpadBack)
{
    using Method = Platform::TouchpadClickMethod::Method;
    clickMethod.methods = {{"Pad", Method::buttonAreas}, {"Counting", Method::fingers}, {"Refusing", std::nullopt}};
    rules().write(InputSettings::threeFingerMiddleClick, true);
    mouse.apply();
    EXPECT_EQ(clickMethod.method("Pad"), Method::fingers);
    EXPECT_FALSE(mouse.tapFeaturesOn()) << "the driver clicks, no tap is needed";

    clickMethod.methods["Pad"] = Method::none; // changed by hand meanwhile
    EXPECT_EQ(middleClick.apply(), 2) << "a place already counting fingers counts as switched";
    EXPECT_EQ(record.read(TouchpadMiddleClick::area),
              (QJsonObject{{"Pad", int(Method::buttonAreas)}, {"Counting", int(Method::fingers)}}))
        << "saved before the first change only; a place without a method is not saved";

    rules().write(InputSettings::threeFingerMiddleClick, false);
    mouse.apply();
    EXPECT_EQ(clickMethod.method("Pad"), Method::buttonAreas);
    EXPECT_EQ(clickMethod.method("Counting"), Method::fingers);
    EXPECT_TRUE(record.read(TouchpadMiddleClick::area).isEmpty());
}

namespace {

// Reads the record afresh from its file at each change, as a launch after
// a kill at that moment would; a place may refuse every change.
class RecordReadingClickMethod : public Platform::Fake::FakeTouchpadClickMethod {
public:
    explicit RecordReadingClickMethod(QString path) : m_path(std::move(path)) {}
    bool setMethod(const QString& place, Method method) override
    {
        onDisk.append(Core::SystemStateRecord(m_path).read(TouchpadMiddleClick::area));
        return !refusing.contains(place) && FakeTouchpadClickMethod::setMethod(place, method);
    }

    QList<QJsonObject> onDisk;
    QStringList refusing;

private:
    QString m_path;
};

} // namespace

// What to put back is on disk before a touchpad changes, and stays there
// until that touchpad takes it back, here or not at the next launch.
TEST_F(InputServicesTest, AKilledRunsTouchpadsArePutBackAtTheNextLaunchEvenOnesAwayThen)
{
    using Method = Platform::TouchpadClickMethod::Method;
    const int areas = int(Method::buttonAreas);
    RecordReadingClickMethod pads(record.path());
    pads.methods = {{"Pad", Method::buttonAreas}, {"Dock", Method::buttonAreas}};
    {
        TouchpadMiddleClick running(pads, record);
        EXPECT_EQ(running.apply(), 2);
    } // killed: nothing more happens in that run
    ASSERT_EQ(pads.onDisk.size(), 2);
    EXPECT_EQ(pads.onDisk[0].value("Dock"), areas) << "recorded before the first touchpad changed";
    EXPECT_EQ(pads.onDisk[1].value("Pad"), areas);

    pads.methods.erase("Dock"); // away at the next launch
    Core::SystemStateRecord relaunched(record.path());
    TouchpadMiddleClick next(pads, relaunched);
    next.restore();
    EXPECT_EQ(pads.method("Pad"), Method::buttonAreas);
    EXPECT_EQ(relaunched.read(TouchpadMiddleClick::area), (QJsonObject{{"Dock", areas}}));

    pads.methods["Dock"] = Method::fingers;
    pads.refusing = {"Dock"};
    next.restore();
    EXPECT_EQ(relaunched.read(TouchpadMiddleClick::area), (QJsonObject{{"Dock", areas}})) << "refused: kept";
    pads.refusing.clear();
    next.restore();
    EXPECT_EQ(pads.method("Dock"), Method::buttonAreas);
    EXPECT_TRUE(relaunched.read(TouchpadMiddleClick::area).isEmpty());
}

TEST_F(InputServicesTest, EveryTouchpadRefusingTheMiddleClickIsSaid)
{
    using Method = Platform::TouchpadClickMethod::Method;
    RecordReadingClickMethod pads(record.path());
    pads.methods = {{"Pad", Method::buttonAreas}, {"Dock", Method::buttonAreas}};
    pads.refusing = {"Pad", "Dock"};
    TouchpadMiddleClick click(pads, record);
    QStringList said;
    click.setSay([&](const QString& sentence) { said.append(sentence); });
    EXPECT_EQ(click.apply(), 0);
    EXPECT_EQ(said, QStringList{TouchpadMiddleClick::refusedSentence()});

    pads.refusing = {"Pad"};
    said.clear();
    EXPECT_EQ(click.apply(), 1);
    EXPECT_TRUE(said.isEmpty()) << "one touchpad took it";
}

TEST_F(InputServicesTest, AccelerationIsSavedOnceAndPutBack)
{
    pointers.values = {{"046d:c077:Mouse", 0}, {"1234:0001:Bare", std::nullopt}};
    rules().write(InputSettings::mouseAccelerationOff, true);
    mouse.apply();
    EXPECT_EQ(pointers.values.at("046d:c077:Mouse"), 1);
    EXPECT_TRUE(mouse.watchesMice());
    EXPECT_EQ(acceleration.apply(), 1) << "the bare pointer has no setting to change";
    EXPECT_EQ(record.read(MouseAcceleration::area), (QJsonObject{{"046d:c077:Mouse", 0}}))
        << "saved once: the second apply keeps the values from before the first";

    pointers.attach("aaaa:bbbb:New", 0);
    EXPECT_TRUE(eventually([&] { return pointers.values.at("aaaa:bbbb:New") == 1; }))
        << "a mouse plugged in is switched about a second later";

    const int setsBefore = pointers.sets;
    rules().write(InputSettings::clickFilterMilliseconds, 90);
    mouse.apply();
    EXPECT_EQ(pointers.sets, setsBefore) << "another setting leaves acceleration alone";

    pointers.values["1234:0001:Bare"] = 1;
    rules().write(InputSettings::mouseAccelerationOff, false);
    mouse.apply();
    EXPECT_FALSE(mouse.watchesMice());
    EXPECT_EQ(pointers.values.at("046d:c077:Mouse"), 0);
    EXPECT_EQ(pointers.values.at("aaaa:bbbb:New"), 0);
    EXPECT_EQ(pointers.values.at("1234:0001:Bare"), 1) << "never changed, so never put back";
    EXPECT_TRUE(record.read(MouseAcceleration::area).isEmpty());
    const int setsAfter = pointers.sets;
    acceleration.restore();
    EXPECT_EQ(pointers.sets, setsAfter) << "nothing saved changes nothing";
}

namespace {

// Reads the record afresh from its file at each change, as a launch after
// a kill at that moment would.
class RecordReadingPointers : public Platform::Fake::FakePointerAcceleration {
public:
    explicit RecordReadingPointers(QString path) : m_path(std::move(path)) {}
    bool setLinearScaling(const QString& mouse, int value) override
    {
        onDisk.append(Core::SystemStateRecord(m_path).read(MouseAcceleration::area));
        return FakePointerAcceleration::setLinearScaling(mouse, value);
    }

    QList<QJsonObject> onDisk;

private:
    QString m_path;
};

} // namespace

// What to put back is on disk before a mouse changes, and stays there until
// that mouse takes it back, here or not at the next launch.
TEST_F(InputServicesTest, AKilledRunsMiceArePutBackAtTheNextLaunchEvenOnesAwayThen)
{
    RecordReadingPointers mice(record.path());
    mice.values = {{"046d:c077:Mouse", 0}, {"1234:0002:Dock", 0}};
    {
        Platform::Fake::FakeUserDefaults lostWithTheRun;
        Core::Defaults settings{lostWithTheRun};
        MouseAcceleration running(mice, record, settings.rules());
        EXPECT_EQ(running.apply(), 2);
    } // killed before the settings' delayed write
    ASSERT_EQ(mice.onDisk.size(), 2);
    EXPECT_EQ(mice.onDisk[0].value("046d:c077:Mouse"), 0) << "recorded before the first mouse changed";
    EXPECT_EQ(mice.onDisk[1].value("1234:0002:Dock"), 0);

    Core::SystemStateRecord relaunched(record.path());
    MouseAcceleration next(mice, relaunched, rules());
    EXPECT_EQ(next.apply(), 2) << "still off at the next launch";
    mice.values.erase("1234:0002:Dock"); // away when it is switched back on
    next.restore();
    EXPECT_EQ(mice.values.at("046d:c077:Mouse"), 0) << "the person's own value, not the flat one found";
    EXPECT_EQ(relaunched.read(MouseAcceleration::area), (QJsonObject{{"1234:0002:Dock", 0}}));

    mice.values["1234:0002:Dock"] = 1;
    mice.refusing = {"1234:0002:Dock"};
    next.restore();
    EXPECT_EQ(relaunched.read(MouseAcceleration::area), (QJsonObject{{"1234:0002:Dock", 0}})) << "refused: kept";
    mice.refusing.clear();
    next.restore();
    EXPECT_EQ(mice.values.at("1234:0002:Dock"), 0);
    EXPECT_TRUE(relaunched.read(MouseAcceleration::area).isEmpty());
}

TEST_F(InputServicesTest, NoMouseChangesUnlessItsOwnValueIsRecorded)
{
    Core::SystemStateRecord nowhere(folder.filePath(QStringLiteral("gone/system-state.json")));
    MouseAcceleration unrecorded(pointers, nowhere, rules());
    pointers.values = {{"046d:c077:Mouse", 0}};
    rules().write(InputSettings::savedMouseLinearScaling, QMap<QString, int>{{"1234:0002:Dock", 0}});
    EXPECT_EQ(unrecorded.apply(), 0);
    EXPECT_EQ(pointers.values.at("046d:c077:Mouse"), 0);
    EXPECT_EQ(rules().read(InputSettings::savedMouseLinearScaling), (QMap<QString, int>{{"1234:0002:Dock", 0}}))
        << "an older build's entries stay where they are until the record holds them";
}

// An older build kept each mouse's own value in the settings.
TEST_F(InputServicesTest, AnOlderBuildsSavedAccelerationIsCarriedIntoTheRecordOnce)
{
    rules().write(InputSettings::savedMouseLinearScaling,
                  QMap<QString, int>{{"046d:c077:Mouse", 0}, {"1234:0002:Dock", 1}, {"aaaa:bbbb:Gone", 0},
                                     {"1234:0001:Bare", -1}});
    record.write(MouseAcceleration::area, QJsonObject{{"1234:0002:Dock", 0}});
    pointers.values = {{"046d:c077:Mouse", 1}, {"1234:0002:Dock", 1}, {"1234:0001:Bare", std::nullopt}};
    acceleration.restore();
    EXPECT_EQ(pointers.values.at("046d:c077:Mouse"), 0);
    EXPECT_EQ(pointers.values.at("1234:0002:Dock"), 0) << "what the record holds wins";
    EXPECT_EQ(record.read(MouseAcceleration::area), (QJsonObject{{"aaaa:bbbb:Gone", 0}}))
        << "an absent mouse keeps its entry; one that had no setting has nothing to put back";
    EXPECT_FALSE(store.object(InputSettings::savedMouseLinearScaling.key));
}
