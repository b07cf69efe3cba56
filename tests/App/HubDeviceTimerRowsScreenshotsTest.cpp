#include "Features/Displays/DisplayPowerRows.h"
#include "Features/Displays/KeyboardLightRows.h"
#include "Features/Clipboard/PlainPasteRow.h"
#include "Features/Hub/HubPaletteRows.h"
#include "Features/Input/InputPaletteRows.h"
#include "Features/Notifications/NotificationPaletteRows.h"
#include "Features/RecentFiles/FileManagerPaletteRows.h"
#include "Features/Sound/AlertSoundRows.h"
#include "Features/Timers/TimerPaletteRows.h"
#include "Features/Timers/TimerState.h"
#include "Features/USB/DevicePaletteRows.h"
#include "Features/Wallpaper/WallpaperPaletteRows.h"
#include "Features/WaterReminder/WaterPaletteRow.h"
#include "Features/WhatsNew/WhatsNewPaletteRow.h"
#include "Features/Welcome/PresetPaletteRow.h"
#include "Shell/Onboarding/SetupPreset.h"
#include "Support/PaletteShot.h"

#include <gtest/gtest.h>

namespace {

// Each family's rows as the palette lists them for a typed query.
class FamilyRowsView : public testing::Test, protected PaletteShot {
protected:
    // Types the query and saves the palette as it shows; the ids listed first
    // are the rows expected at the top, in that order.
    void showAndSave(const QString& query, const QStringList& topIDs, const char* name)
    {
        model.setQuery(query);
        EXPECT_EQ(listedIDs().mid(0, topIDs.size()), topIDs) << query.toStdString();
        EXPECT_FALSE(shoot(QStringLiteral("family-") + QString::fromUtf8(name)).isNull());
    }
};

Shell::HubDestination screenshotPlace(const QString& id, const QString& title, std::optional<QString> group)
{
    Shell::HubDestination place;
    place.id = id;
    place.title = title;
    place.group = std::move(group);
    place.symbol = QStringLiteral("square.grid.2x2");
    return place;
}

} // namespace

TEST_F(FamilyRowsView, EachFamilyRendersOffscreenForScreenshots)
{
    constexpr double now = 1'772'442'000;
    QList<Shell::Action> rows = Features::Hub::HubPaletteRows::rows(
        {screenshotPlace("window.duplicates", "Duplicates", "Storage"), screenshotPlace("tool.ruler", "Ruler", {})},
        {});
    rows.append(Features::Clipboard::PlainPasteRow::row({}, false));
    rows += Features::USB::DevicePaletteRows::rows({"Keyboard K120", "Logitech Receiver", "SanDisk Ultra", "YubiKey"}, {});
    rows += Features::Displays::DisplayPowerRows::rows(true, {"HP E24"}, {{1, "Built-in", true}, {2, "DELL U2720Q", false}}, {});
    rows += Features::Displays::KeyboardLightRows::rows(true, {});
    Platform::SoundDevice speakers;
    speakers.uid = QStringLiteral("alsa_output.pci");
    speakers.name = QStringLiteral("Speakers");
    Platform::SoundDevice headset;
    headset.uid = QStringLiteral("bluez_sink.headset");
    headset.name = QStringLiteral("Headset");
    rows += Features::Sound::AlertSoundRows::rows({speakers, headset}, speakers.uid, {});
    rows += Features::Input::InputPaletteRows::turnOffAll(true, {});
    rows += Features::Input::InputPaletteRows::sourceRows(
        {{"xkb:us", "English (US)", {"en"}}, {"xkb:de", "German", {"de"}}}, Features::Input::InputSource{"xkb:us", "English (US)", {"en"}}, {});
    Features::Timers::TimerState timers;
    timers.timers.append({QUuid::createUuid(), QStringLiteral("tea"), 300, now + 200, std::nullopt});
    timers.focus = Features::Timers::FocusSession{Features::Timers::FocusPhase::work, 1500, now + 900, std::nullopt, 300, 900, 4, std::nullopt};
    rows += Features::Timers::TimerPaletteRows::standingRows(timers, now, 25, 5, nullptr, {});
    const Features::Notifications::MirroredNotification banner{
        QUuid::createUuid(), QDateTime::currentDateTimeUtc(), "Chat", "Alex", std::nullopt,
        "Deploy & review the staging build", std::nullopt};
    rows += Features::Notifications::NotificationPaletteRows::rows(true, {banner}, {});
    rows += Features::WhatsNew::WhatsNewPaletteRow::row({});
    rows += Features::Welcome::PresetPaletteRow::row(Shell::SetupPreset::all(), {});
    rows += Features::RecentFiles::FileManagerPaletteRows::rows(false, {});
    Features::Wallpaper::WallpaperPaletteRows::Runs wallpaper;
    rows += Features::Wallpaper::WallpaperPaletteRows::restoreRow({true, "Puts back the picture of 1 screen"}, wallpaper);
    rows += Features::Wallpaper::WallpaperPaletteRows::galleryRows(std::nullopt, wallpaper);
    rows += Features::WaterReminder::WaterPaletteRow::row({}, {});
    model.reload(rows);

    showAndSave("hub", {"hub.open"}, "hub");
    showAndSave("paste plain", {"clipboard.pastePlain"}, "plain-paste");
    showAndSave("usb", {"devices.usb"}, "devices");
    showAndSave("turn off display", {"displays.off.1", "displays.off.2"}, "display-power");
    showAndSave("keyboard brighter", {"keyboardLight.brighter"}, "keyboard-light");
    showAndSave("system sounds headset", {"audio.systemOutput.bluez_sink.headset"}, "alert-sounds");
    showAndSave("stop the focus", {"timer.focus.stop"}, "timers");
    showAndSave("deploy", {"notifications.entry." + banner.id.toString(QUuid::WithoutBraces).toUpper()}, "notifications");
    showAndSave("preset", {"tessary.presets"}, "presets");
    showAndSave("wallpaper", {"wallpaper.gallery"}, "wallpaper");
    showAndSave("water", {"water.showNow"}, "water");
    showAndSave("switch to", {"inputSource.xkb:de"}, "input-sources");
}
