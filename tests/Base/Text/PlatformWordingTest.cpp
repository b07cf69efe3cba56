#include "Base/Text/PlatformWording.h"

#include <gtest/gtest.h>

using Base::PlatformWording;

// Every landed text that names a place of the other platform, as it reads here.
TEST(PlatformWording, EveryLandedSentenceReadsTrueOnLinux)
{
    const struct {
        const char* written;
        const char* shown;
    } sentences[] = {
        {"Tessary, keeping this Mac awake", "Tessary, keeping this computer awake"},
        {"The Mac is running hot", "The computer is running hot"},
        {"Finder could not empty the Trash.", "The file manager could not empty the Trash."},
        {"Tessary needs permission to control Finder to empty the Trash.",
         "Tessary needs permission to control the file manager to empty the Trash."},
        {". Finder kept ", ". The file manager kept "},
        {". Emptying it erases everything in it permanently, and this cannot be undone. Finder does the emptying, "
         "so anything locked or in use stays.",
         ". Emptying it erases everything in it permanently, and this cannot be undone. The file manager does the "
         "emptying, so anything locked or in use stays."},
        {"Finder", "The file manager"},
        {"menu bar divider", "tray divider"},
        {"Open System Settings…", "Open the desktop's Settings…"},
        {"Pasting from clipboard history, typing snippets, moving windows, keyboard cleaning, searching the front "
         "app's menus, acting on the selection, keeping recent notifications, noticing when a chosen app's last "
         "window closes, the app switcher and Dock previews, and the mouse and keyboard changes you switch on.",
         "Pasting from clipboard history, typing snippets, moving windows, keyboard cleaning, searching the front "
         "app's menus, acting on the selection, keeping recent notifications, noticing when a chosen app's last "
         "window closes, the app switcher and task bar previews, and the mouse and keyboard changes you switch on."},
        {"Screenshots, recordings, pins and copying text off the screen, only when you take one, and window pictures "
         "in the app switcher and Dock previews when you choose them. macOS applies it the next time Tessary opens.",
         "Screenshots, recordings, pins and copying text off the screen, only when you take one, and window pictures "
         "in the app switcher and task bar previews when you choose them. macOS applies it the next time Tessary "
         "opens."},
        {"Asking another app to do one thing you pressed: System Events to switch dark mode, Finder for the "
         "selection, your terminal to open a server, Music or Spotify to play.",
         "Asking another app to do one thing you pressed: System Events to switch dark mode, the file manager for "
         "the selection, your terminal to open a server, Music or Spotify to play."},
    };
    for (const auto& sentence : sentences)
        EXPECT_EQ(PlatformWording::text(QString::fromUtf8(sentence.written)), QString::fromUtf8(sentence.shown));
}

TEST(PlatformWording, LeavesEverythingElseWordForWord)
{
    for (const char* text : {"Docker containers", "dock the panel", "Finders keepers", "Trash emptied, 3 items erased",
                             "Macintosh", ""})
        EXPECT_EQ(PlatformWording::text(QString::fromUtf8(text)), QString::fromUtf8(text)) << text;
    EXPECT_EQ(PlatformWording::text("Is this Mac on? This Mac is."), "Is this computer on? This computer is.");
}

TEST(PlatformWording, SettingsAddressesOfTheOtherPlatformHaveNoCounterpart)
{
    EXPECT_EQ(PlatformWording::address("x-apple.systempreferences:com.apple.preference.security?Privacy_Camera"), "");
    EXPECT_EQ(PlatformWording::address("https://example.org/help"), "https://example.org/help");
}
