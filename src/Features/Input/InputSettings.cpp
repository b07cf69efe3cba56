#include "Features/Input/InputSettings.h"

namespace Features::Input {

namespace {

using Core::Setting;

Setting<bool> inputSwitch(const char* key)
{
    return {QString::fromLatin1(key), false, Core::Rules::switchValue()};
}

Setting<QString> inputText(const char* key, const char* fallback)
{
    return {QString::fromLatin1(key), QString::fromLatin1(fallback), Core::Rules::text()};
}

Setting<QStringList> inputApps(const char* key)
{
    return {QString::fromLatin1(key), {}, Core::Rules::texts()};
}

// A dictionary of whole numbers; writing an empty one removes the key.
Core::SettingRule<QMap<QString, int>> numbersByName()
{
    return {[](const Core::SettingsRules& rules, const QString& key, const QMap<QString, int>& fallback) {
                const auto stored = rules.object(key);
                if (!stored || !stored->dictionary())
                    return fallback;
                return rules.map<int>(key, [](const Platform::SettingsValue& value) -> std::optional<int> {
                    const auto number = value.toInteger();
                    return number ? std::optional<int>(int(*number)) : std::nullopt;
                });
            },
            [](Core::SettingsRules& rules, const QString& key, const QMap<QString, int>& value) {
                if (value.isEmpty())
                    rules.store().removeObject(key);
                else
                    rules.store().setObject(key, Core::SettingsRules::dictionaryOf(value));
            }};
}

Setting<QMap<QString, int>> savedByDevice(const char* key)
{
    return {QString::fromLatin1(key), {}, numbersByName()};
}

} // namespace

const Setting<bool> InputSettings::keyDebounce = inputSwitch("input.keyDebounce");
const Setting<int> InputSettings::keyDebounceMilliseconds{QStringLiteral("input.keyDebounceMilliseconds"), 30,
                                                          Core::Rules::atLeastOneWithin(10, 100)};
const Setting<QList<qint64>> InputSettings::keyDebounceKeys{QStringLiteral("input.keyDebounceKeys"), {},
                                                            Core::Rules::integers()};
const Setting<bool> InputSettings::superKey = inputSwitch("input.superKey");
const Setting<QString> InputSettings::superKeySource = inputText("input.superKeySource", "capsLock");
const Setting<QString> InputSettings::superKeyModifiers = inputText("input.superKeyModifiers", "controlOptionCommand");
const Setting<bool> InputSettings::superKeyTapSendsEscape = inputSwitch("input.superKeyTapSendsEscape");
const Setting<bool> InputSettings::quitProtection = inputSwitch("input.quitProtection");
const Setting<QString> InputSettings::quitProtectionMode = inputText("input.quitProtectionMode", "hold");
const Setting<double> InputSettings::quitProtectionHoldSeconds{QStringLiteral("input.quitProtectionHoldSeconds"), 0.6,
                                                               Core::Rules::positiveWithin(0.3, 2)};
const Setting<bool> InputSettings::quitProtectionGuardsClose = inputSwitch("input.quitProtectionGuardsClose");
const Setting<bool> InputSettings::quitProtectionOnlyListed = inputSwitch("input.quitProtectionOnlyListed");
const Setting<QStringList> InputSettings::quitProtectionApps = inputApps("input.quitProtectionApps");
const Setting<bool> InputSettings::fileManagerCutPaste = inputSwitch("input.finderCutPaste");
const Setting<bool> InputSettings::taskBarClicks = inputSwitch("input.dockClicks");
const Setting<QString> InputSettings::taskBarClickAction = inputText("input.dockClickAction", "minimize");
const Setting<bool> InputSettings::maximiseButtonFills = inputSwitch("input.greenButtonFills");
const Setting<QStringList> InputSettings::maximiseButtonExcludedApps = inputApps("input.greenButtonExcludedApps");

const Setting<bool> InputSettings::invertMouseScroll = inputSwitch("input.invertMouseScroll");
const Setting<bool> InputSettings::linearScroll = inputSwitch("input.linearScroll");
const Setting<int> InputSettings::linearScrollLines{QStringLiteral("input.linearScrollLines"), 3,
                                                    Core::Rules::atLeastOneWithin(1, 10)};
const Setting<bool> InputSettings::smoothScroll = inputSwitch("input.smoothScroll");
const Setting<bool> InputSettings::mouseAccelerationOff = inputSwitch("input.mouseAccelerationOff");
const Setting<bool> InputSettings::sideButtons = inputSwitch("input.sideButtons");
const Setting<QStringList> InputSettings::sideButtonsExcludedApps = inputApps("input.sideButtonsExcludedApps");
const Setting<bool> InputSettings::threeFingerMiddleClick = inputSwitch("input.threeFingerMiddleClick");
const Setting<bool> InputSettings::buttonShortcutsEnabled = inputSwitch("input.buttonShortcutsEnabled");
const Setting<bool> InputSettings::clickFilter = inputSwitch("input.clickFilter");
const Setting<int> InputSettings::clickFilterMilliseconds{QStringLiteral("input.clickFilterMilliseconds"), 60,
                                                          Core::Rules::atLeastOneWithin(20, 200)};
const Setting<QMap<QString, int>> InputSettings::savedMouseLinearScaling
    = savedByDevice("input.savedMouseLinearScaling");
// Not above 0 (or not a number) reads 90 s; kept within 15 s .. 10 min,
// and saved as set.
const Setting<double> InputSettings::keyboardCleaningTimeout{QStringLiteral("keyboardCleaning.timeout"), 90,
                                                             Core::Rules::positiveWithin(15, 600)};
const Setting<bool> InputSettings::keyboardCleaningBlocksMediaKeys{QStringLiteral("keyboardCleaning.blocksMediaKeys"),
                                                                   true, Core::Rules::switchValue()};
const Setting<bool> InputSettings::hasRequestedAccessibility = inputSwitch("permissions.hasRequestedAccessibility");
const Setting<bool> InputSettings::inputSourceShowsHUD = inputSwitch("inputSource.showsHUD");

QList<Setting<bool>> InputSettings::keyboardSwitches()
{
    return {keyDebounce, superKey, quitProtection, fileManagerCutPaste, taskBarClicks, maximiseButtonFills};
}

QList<Setting<bool>> InputSettings::mouseSwitches()
{
    return {invertMouseScroll, linearScroll, smoothScroll,
            mouseAccelerationOff, sideButtons, threeFingerMiddleClick, buttonShortcutsEnabled, clickFilter};
}

QList<Core::SettingDeclaration> InputSettings::declarations()
{
    QList<Core::SettingDeclaration> all;
    for (const auto& setting : keyboardSwitches())
        all.append(setting.declaration());
    for (const auto& setting : mouseSwitches())
        all.append(setting.declaration());
    all.append({keyDebounceMilliseconds.declaration(), keyDebounceKeys.declaration(), superKeySource.declaration(),
                superKeyModifiers.declaration(), superKeyTapSendsEscape.declaration(),
                quitProtectionMode.declaration(), quitProtectionHoldSeconds.declaration(),
                quitProtectionGuardsClose.declaration(), quitProtectionOnlyListed.declaration(),
                quitProtectionApps.declaration(), taskBarClickAction.declaration(),
                maximiseButtonExcludedApps.declaration(), linearScrollLines.declaration(),
                sideButtonsExcludedApps.declaration(), {buttonShortcutsKey}, {savedKeyMappingKey},
                clickFilterMilliseconds.declaration(),
                {keyboardCleaningShortcutKey}, keyboardCleaningTimeout.declaration(),
                keyboardCleaningBlocksMediaKeys.declaration(), hasRequestedAccessibility.declaration(),
                inputSourceShowsHUD.declaration()});
    return all;
}

} // namespace Features::Input
