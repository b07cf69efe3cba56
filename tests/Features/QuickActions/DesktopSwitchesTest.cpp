#include "Features/QuickActions/DesktopSwitches.h"
#include "Platform/Desktop/Fake/FakeDesktopSettings.h"
#include "Platform/Desktop/Fake/FakePlasmaColourScheme.h"
#include "Platform/Desktop/Fake/FakeXfconfSettings.h"

#include <gtest/gtest.h>

using Features::QuickActions::DesktopSwitches;

namespace {

const QString mateIcons = QStringLiteral("org.mate.background show-desktop-icons");
const QString nemoIcons = QStringLiteral("org.nemo.desktop show-desktop-icons");
const QString xfceIcons = QStringLiteral("xfce4-desktop /desktop-icons/style");
const QString xfceTheme = QStringLiteral("xsettings /Net/ThemeName");

} // namespace

// Each desktop's own key: MATE's and Nemo's in GSettings, Xfce's in xfconf.
TEST(DesktopSwitches, DesktopIconsFollowTheRunningDesktopsOwnSetting)
{
    const struct {
        const char* name;
        QStringList desktops;
        QHash<QString, QVariant> gsettings;
        QHash<QString, QVariant> xfconf;
        std::optional<bool> shown;
        QString written;
    } cases[] = {
        {"another desktop's key", {"GNOME"}, {{mateIcons, true}}, {}, std::nullopt, {}},
        {"MATE", {"MATE"}, {{mateIcons, true}}, {}, true, mateIcons + "=false"},
        {"Cinnamon", {"X-Cinnamon"}, {{nemoIcons, false}}, {}, false, nemoIcons + "=true"},
        {"Xfce without icons", {"XFCE"}, {}, {{xfceIcons, 0}}, false, xfceIcons + "=2"},
        {"Xfce, minimised windows", {"XFCE"}, {}, {{xfceIcons, 1}}, true, xfceIcons + "=0"},
        {"Xfce, never set", {"XFCE"}, {}, {}, true, xfceIcons + "=0"},
    };
    for (const auto& c : cases) {
        Platform::Fake::FakeDesktopSettings gsettings;
        Platform::Fake::FakeXfconfSettings xfconf;
        gsettings.values = c.gsettings;
        xfconf.values = c.xfconf;
        DesktopSwitches switches(gsettings, &xfconf, c.desktops);
        EXPECT_EQ(switches.showsDesktopIcons(), c.shown) << c.name;
        const Base::Result<void> written = switches.setShowsDesktopIcons(!c.shown.value_or(false));
        EXPECT_EQ(written.ok(), c.shown.has_value()) << c.name;
        EXPECT_EQ(gsettings.writes + xfconf.writes, c.written.isEmpty() ? QStringList{} : QStringList{c.written}) << c.name;
        if (c.shown) {
            EXPECT_EQ(switches.showsDesktopIcons(), !*c.shown) << c.name << ": read back";
        }
    }
}

// On Xfce dark mode is the GTK theme's counterpart, where one is installed.
TEST(DesktopSwitches, XfceDarkModeSwitchesToTheThemesInstalledCounterpart)
{
    const struct {
        const char* name;
        QStringList desktops;
        QString theme;
        QStringList installed;
        std::optional<bool> dark;
        QStringList written;
    } cases[] = {
        {"light to dark", {"XFCE"}, "Adwaita", {"Adwaita-dark"}, false, {xfceTheme + "=Adwaita-dark"}},
        {"capital Dark", {"XFCE"}, "Arc", {"Arc-Dark"}, false, {xfceTheme + "=Arc-Dark"}},
        {"dark to light", {"XFCE"}, "Greybird-dark", {"Greybird"}, true, {xfceTheme + "=Greybird"}},
        {"no counterpart", {"XFCE"}, "Raleigh", {"Adwaita-dark"}, std::nullopt, {}},
        {"not Xfce: GNOME's key", {"GNOME"}, "Adwaita", {"Adwaita-dark"}, false,
         {"org.gnome.desktop.interface color-scheme=prefer-dark"}},
    };
    for (const auto& c : cases) {
        Platform::Fake::FakeDesktopSettings gsettings;
        Platform::Fake::FakeXfconfSettings xfconf;
        gsettings.values = {{"org.gnome.desktop.interface color-scheme", "default"}};
        xfconf.values = {{xfceTheme, c.theme}};
        DesktopSwitches switches(gsettings, &xfconf, c.desktops,
                                 [&](const QString& name) { return c.installed.contains(name); });
        EXPECT_EQ(switches.isDark(), c.dark) << c.name;
        if (c.dark) {
            EXPECT_TRUE(switches.setDark(!*c.dark).ok()) << c.name;
        }
        EXPECT_EQ(gsettings.writes + xfconf.writes, c.written) << c.name;
    }

    // A theme that is no name, an empty one, or no settings store to hold it: nothing to pair,
    // whatever is installed.
    Platform::Fake::FakeDesktopSettings gsettings;
    const auto everything = [](const QString&) { return true; };
    for (const QVariant& theme : {QVariant(5), QVariant(QString())}) {
        Platform::Fake::FakeXfconfSettings xfconf;
        xfconf.values = {{xfceTheme, theme}};
        EXPECT_EQ(DesktopSwitches(gsettings, &xfconf, {"XFCE"}, everything).isDark(), std::nullopt) << theme.toString().toStdString();
    }
    EXPECT_EQ(DesktopSwitches(gsettings, nullptr, {"XFCE"}, everything).isDark(), std::nullopt);
}

// A switch is offered only where writing it changes what the person sees:
// GNOME's colour scheme on GNOME alone (a window manager such as openbox
// follows none), and no GSettings key where GIO keeps them in this process
// alone; on Xfce hidden files are Thunar's own, in xfconf.
TEST(DesktopSwitches, ASwitchIsOfferedOnlyWhereItActs)
{
    const QString scheme = QStringLiteral("org.gnome.desktop.interface color-scheme");
    const QString chooser = QStringLiteral("org.gtk.Settings.FileChooser show-hidden");
    const QString thunar = QStringLiteral("thunar /last-show-hidden");
    const struct {
        const char* name;
        QStringList desktops;
        bool reachesOthers;
        std::optional<bool> dark;
        std::optional<bool> hidden;
        QStringList written; // by switching both
    } cases[] = {
        {"openbox alone", {}, true, std::nullopt, false, {chooser + "=true"}},
        {"another window manager", {"LXDE"}, true, std::nullopt, false, {chooser + "=true"}},
        {"GNOME", {"ubuntu", "GNOME"}, true, false, false, {scheme + "=prefer-dark", chooser + "=true"}},
        {"GNOME without dconf", {"GNOME"}, false, std::nullopt, std::nullopt, {}},
        {"Xfce: Thunar's own key", {"XFCE"}, true, std::nullopt, false, {thunar + "=true"}},
    };
    for (const auto& c : cases) {
        Platform::Fake::FakeDesktopSettings gsettings;
        Platform::Fake::FakeXfconfSettings xfconf;
        gsettings.values = {{scheme, "default"}, {chooser, false}};
        gsettings.reachesOthers = c.reachesOthers;
        DesktopSwitches switches(gsettings, &xfconf, c.desktops);
        EXPECT_EQ(switches.isDark(), c.dark) << c.name;
        EXPECT_EQ(switches.showsHiddenFiles(), c.hidden) << c.name;
        EXPECT_EQ(switches.setDark(true).ok(), c.dark.has_value()) << c.name;
        EXPECT_EQ(switches.setShowsHiddenFiles(true).ok(), c.hidden.has_value()) << c.name;
        EXPECT_EQ(gsettings.writes + xfconf.writes, c.written) << c.name;
    }
}

// On Plasma dark mode is the Breeze pair, applied by Plasma's own tool.
TEST(DesktopSwitches, PlasmaDarkModeAppliesTheBreezePairLater)
{
    Platform::Fake::FakeDesktopSettings gsettings;
    Platform::Fake::FakePlasmaColourScheme plasma;
    DesktopSwitches elsewhere(gsettings, nullptr, {"KDE"}, {}, &plasma);
    EXPECT_FALSE(elsewhere.isDark()) << "no tool to apply a scheme";
    EXPECT_FALSE(elsewhere.switchesDarkLater());

    plasma.scheme = QStringLiteral("BreezeClassic");
    DesktopSwitches switches(gsettings, nullptr, {"KDE"}, {}, &plasma);
    EXPECT_EQ(switches.isDark(), false);
    ASSERT_TRUE(switches.switchesDarkLater());
    std::optional<Base::Result<void>> done;
    switches.setDarkLater(true, [&](Base::Result<void> result) { done = result; });
    ASSERT_TRUE(done && done->ok());
    EXPECT_EQ(switches.isDark(), true);
    switches.setDarkLater(false, [&](Base::Result<void> result) { done = result; });
    EXPECT_EQ(plasma.applied, (QStringList{"BreezeDark", "BreezeLight"}));
    EXPECT_TRUE(gsettings.writes.isEmpty());
}

// GNOME's desktop icons are its Shell extension, where installed: switched
// in the Shell's enabled list and, where it has one, its disabled list.
TEST(DesktopSwitches, GnomesDesktopIconsAreItsShellExtensionWhereInstalled)
{
    const QString enabled = QStringLiteral("org.gnome.shell enabled-extensions");
    const QString disabled = QStringLiteral("org.gnome.shell disabled-extensions");
    const QString icons = QStringLiteral("ding@rastersoft.com");
    Platform::Fake::FakeDesktopSettings gsettings;
    gsettings.values = {{enabled, QStringList{"other@example.org", icons}}, {disabled, QStringList{}}};
    bool installed = false;
    const auto extension = [&](const QString& uuid) { return installed && uuid == icons; };
    DesktopSwitches switches(gsettings, nullptr, {"ubuntu", "GNOME"}, {}, nullptr, extension);
    EXPECT_EQ(switches.showsDesktopIcons(), std::nullopt) << "not installed";

    installed = true;
    EXPECT_EQ(switches.showsDesktopIcons(), true);
    ASSERT_TRUE(switches.setShowsDesktopIcons(false).ok());
    EXPECT_EQ(gsettings.values.value(enabled).toStringList(), QStringList{"other@example.org"});
    EXPECT_EQ(gsettings.values.value(disabled).toStringList(), QStringList{icons});
    EXPECT_EQ(switches.showsDesktopIcons(), false);
    ASSERT_TRUE(switches.setShowsDesktopIcons(true).ok());
    EXPECT_EQ(gsettings.values.value(enabled).toStringList(), (QStringList{"other@example.org", icons}));
    EXPECT_TRUE(gsettings.values.value(disabled).toStringList().isEmpty());

    gsettings.values.insert(disabled, QStringList{icons});
    EXPECT_EQ(switches.showsDesktopIcons(), false) << "the disabled list wins";
    gsettings.values.insert(enabled, icons);
    EXPECT_EQ(switches.showsDesktopIcons(), std::nullopt) << "an enabled list that is no list";
}
