#include "Shell/Settings/IgnoredApp.h"
#include "Features/Input/InputSettings.h"
#include "Features/Input/Keys/KeyNames.h"
#include "Features/Input/Keys/KeyboardInputSettingsModel.h"
#include "Features/Input/Mouse/MouseSettingsModel.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Settings/SettingsValue.h"

#include <gtest/gtest.h>

using namespace Features::Input;

namespace {

class InputSettingsModelsTest : public ::testing::Test {
protected:
    KeyboardInputSettingsModel::Surroundings keyboardSurroundings()
    {
        return {.rules = defaults.rules(),
                .reconcile = [this] { ++reconciles; },
                .permitted = [this] { return permitted; },
                .offerAccess = [this] { ++offers; },
                .nameOf = [](const QString& id) { return id == "org.gnome.Nautilus" ? QString("Files") : id; },
                .turnOffAllInputChanges = [this] { ++turnedOff; }};
    }
    MouseSettingsModel::Surroundings mouseSurroundings()
    {
        return {.defaults = defaults,
                .reconcile = [this] { ++reconciles; },
                .permitted = [this] { return permitted; },
                .offerAccess = [this] { ++offers; },
                .nameOf = [](const QString& id) { return id.section('.', -1); }};
    }
    void store(const char* key, Platform::SettingsValue value) { values.setObject(key, std::move(value)); }
    std::optional<Platform::SettingsValue> stored(const char* key) const { return values.object(key); }

    Platform::Fake::FakeUserDefaults values;
    Core::Defaults defaults{values};
    bool permitted = true;
    int reconciles = 0;
    int offers = 0;
    int turnedOff = 0;
};

} // namespace

TEST(KeyNames, TypedKeysByTheirUSPosition)
{
    EXPECT_EQ(KeyNames::codes("AaB1!"), (QList<qint64>{0, 11, 18}));
    EXPECT_EQ(KeyNames::codes("s z0 "), (QList<qint64>{1, 49, 6, 29}));
    EXPECT_EQ(KeyNames::codes(""), QList<qint64>{});
    EXPECT_EQ(KeyNames::text({0, 53, 11}), "ab");
    EXPECT_EQ(KeyNames::text({18, 29, 49}), "10 ");
}

TEST_F(InputSettingsModelsTest, KeyboardModelReadsWithTheServicesRules)
{
    {
        const KeyboardInputSettingsModel model(keyboardSurroundings());
        EXPECT_FALSE(model.debounce() || model.superKey() || model.quit() || model.cutPaste() || model.dock()
                     || model.green());
        EXPECT_EQ(model.debounceMilliseconds(), 30);
        EXPECT_EQ(model.debounceKeys(), "");
        EXPECT_EQ(model.superSource(), "capsLock");
        EXPECT_EQ(model.superModifiers(), "controlOptionCommand");
        EXPECT_EQ(model.quitMode(), "hold");
        EXPECT_DOUBLE_EQ(model.quitSeconds(), 0.6);
        EXPECT_TRUE(model.quitApps().isEmpty() && model.greenExcluded().isEmpty());
        EXPECT_EQ(model.dockAction(), "minimize");
    }
    const QList<std::pair<qint64, int>> milliseconds{{0, 30}, {-5, 30}, {5, 10}, {45, 45}, {250, 100}};
    for (const auto& [value, read] : milliseconds) {
        store("input.keyDebounceMilliseconds", Platform::SettingsValue(value));
        EXPECT_EQ(KeyboardInputSettingsModel(keyboardSurroundings()).debounceMilliseconds(), read) << value;
    }
    const QList<std::pair<double, double>> seconds{{0, 0.6}, {0.1, 0.3}, {1.5, 1.5}, {5, 2.0}};
    for (const auto& [value, read] : seconds) {
        store("input.quitProtectionHoldSeconds", Platform::SettingsValue(value));
        EXPECT_DOUBLE_EQ(KeyboardInputSettingsModel(keyboardSurroundings()).quitSeconds(), read) << value;
    }
    store("input.superKeySource", Platform::SettingsValue(QString("leftShift")));
    store("input.dockClickAction", Platform::SettingsValue(QString("Hide")));
    store("input.keyDebounceKeys", Platform::SettingsValue(Platform::SettingsValue::Array{
                                       Platform::SettingsValue(qint64(0)), Platform::SettingsValue(qint64(53)),
                                       Platform::SettingsValue(qint64(11))}));
    store("input.quitProtectionApps", Platform::SettingsValue(Platform::SettingsValue::Array{
                                          Platform::SettingsValue(QString("org.gnome.Nautilus")),
                                          Platform::SettingsValue(QString("gone.app"))}));
    const KeyboardInputSettingsModel model(keyboardSurroundings());
    EXPECT_EQ(model.superSource(), "capsLock");
    EXPECT_EQ(model.dockAction(), "minimize");
    EXPECT_EQ(model.debounceKeys(), "ab");
    EXPECT_EQ(model.quitApps(), (QList<Shell::IgnoredApp>{{"org.gnome.Nautilus", "Files"}, {"gone.app", "gone.app"}}));
    EXPECT_EQ(reconciles, 0) << "making a model stores and applies nothing";
}

TEST_F(InputSettingsModelsTest, KeyboardModelStoresEachAssignmentAndOffersAccessOnlyForASwitchTurnedOn)
{
    KeyboardInputSettingsModel model(keyboardSurroundings());
    permitted = false;
    model.setDebounce(true);
    EXPECT_TRUE(defaults.rules().read(InputSettings::keyDebounce));
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(reconciles, 1);
    model.setDebounce(false);
    model.setSuperEscape(true);
    EXPECT_EQ(offers, 1) << "off, and options, never offer";

    model.setDebounceMilliseconds(250);
    EXPECT_EQ(model.debounceMilliseconds(), 250);
    EXPECT_EQ(stored("input.keyDebounceMilliseconds")->toInteger(), 100);
    model.setQuitSeconds(0.1);
    EXPECT_DOUBLE_EQ(*stored("input.quitProtectionHoldSeconds")->toReal(), 0.3);
    model.setDebounceKeys("AaB1!");
    EXPECT_EQ(defaults.rules().read(InputSettings::keyDebounceKeys), (QList<qint64>{0, 11, 18}));
    EXPECT_EQ(model.debounceKeys(), "AaB1!") << "the field keeps what was typed";
    model.setDebounceKeys("");
    ASSERT_TRUE(stored("input.keyDebounceKeys"));
    EXPECT_EQ(defaults.rules().read(InputSettings::keyDebounceKeys), QList<qint64>{});

    model.setQuitMode("twice");
    model.setDockAction("cycle");
    model.setQuit(true);
    model.setGreen(true);
    const int before = reconciles;
    model.turnOffAll();
    EXPECT_EQ(turnedOff, 1);
    EXPECT_EQ(reconciles, before) << "turning off reconciles only through the input changes";
    EXPECT_FALSE(model.quit() || model.green());
    EXPECT_TRUE(defaults.rules().read(InputSettings::quitProtection)) << "the input changes store the switches";
    EXPECT_EQ(defaults.rules().read(InputSettings::quitProtectionMode), "twice");
    EXPECT_EQ(defaults.rules().read(InputSettings::taskBarClickAction), "cycle");
}

TEST_F(InputSettingsModelsTest, MouseModelClampsStoresBindingsAndSortsAddedApps)
{
    {
        const MouseSettingsModel model(mouseSurroundings());
        EXPECT_FALSE(model.invertScroll() || model.linearScroll() || model.smoothScroll() || model.accelerationOff()
                     || model.sideButtons() || model.middleClick() || model.shortcutsOn() || model.clickFilter());
        EXPECT_EQ(model.linearLines(), 3);
        EXPECT_EQ(model.clickFilterMilliseconds(), 60);
    }
    const QList<std::pair<qint64, int>> lines{{0, 3}, {-2, 3}, {15, 10}};
    for (const auto& [value, read] : lines) {
        store("input.linearScrollLines", Platform::SettingsValue(value));
        EXPECT_EQ(MouseSettingsModel(mouseSurroundings()).linearLines(), read) << value;
    }
    const QList<std::pair<qint64, int>> filter{{0, 60}, {5, 20}, {45, 45}, {500, 200}};
    for (const auto& [value, read] : filter) {
        store("input.clickFilterMilliseconds", Platform::SettingsValue(value));
        EXPECT_EQ(MouseSettingsModel(mouseSurroundings()).clickFilterMilliseconds(), read) << value;
    }
    EXPECT_EQ(reconciles, 0);

    MouseSettingsModel model(mouseSurroundings());
    model.setLinearLines(0);
    EXPECT_EQ(stored("input.linearScrollLines")->toInteger(), 1);
    model.setClickFilterMilliseconds(250);
    EXPECT_EQ(stored("input.clickFilterMilliseconds")->toInteger(), 200);
    EXPECT_EQ(model.clickFilterMilliseconds(), 250);

    permitted = false;
    model.setAccelerationOff(true);
    EXPECT_EQ(offers, 0) << "acceleration needs no input device";
    model.setInvertScroll(true);
    EXPECT_EQ(offers, 1);
    model.setInvertScroll(false);
    EXPECT_EQ(offers, 1);

    model.addExcludedApp("org.alpha");
    model.addExcludedApp("org.Beta");
    const int before = reconciles;
    model.addExcludedApp("org.alpha");
    EXPECT_EQ(reconciles, before) << "already listed";
    model.addExcludedApp("org.Zed");
    QStringList names;
    for (const Shell::IgnoredApp& app : model.excludedApps())
        names.append(app.name);
    EXPECT_EQ(names, (QStringList{"alpha", "Beta", "Zed"}));

    const Core::GlobalShortcut copy{8, Core::GlobalShortcut::controlKey, "c"};
    model.setShortcut(MouseTrigger::button4, copy);
    EXPECT_EQ(model.shortcut(MouseTrigger::button4), copy);
    model.setShortcut(MouseTrigger::button4, std::nullopt);
    EXPECT_FALSE(stored("input.buttonShortcuts")) << "the last binding gone removes the key";

    // Switched off elsewhere: reload reads the switches only.
    model.setSideButtons(true);
    defaults.rules().write(InputSettings::sideButtons, false);
    defaults.rules().write(InputSettings::linearScrollLines, 7);
    const int reloadStart = reconciles;
    model.reload();
    EXPECT_FALSE(model.sideButtons());
    EXPECT_EQ(model.linearLines(), 0);
    EXPECT_EQ(reconciles, reloadStart);
}
