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
        {"Follow the Mac", "Follow default"},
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
        {"About 275 points of menu bar for 3 figures, an estimate: macOS hides icons from the left without warning "
         "when it runs out of room.",
         "About 275 points of tray for 3 figures, an estimate: the desktop hides icons from the left without warning "
         "when it runs out of room."},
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
        {"This Mac cannot run it", "This computer cannot run it"},
        {"Mac", "Computer"},
        {"Stopped, managed by macOS", "Stopped, managed by the system"},
        {"Managed by macOS", "Managed by the system"},
        {"macOS would not let Tessary listen on that port.", "Linux would not let Tessary listen on that port."},
        {": the name does not resolve from this Mac.", ": the name does not resolve from this computer."},
        {"Menu Bar Panel", "Tray Panel"},
        {"Charge, health, accessories and keeping the Mac awake",
         "Charge, health, accessories and keeping the computer awake"},
        {"What is listening on this Mac, and its Homebrew services",
         "What is listening on this computer, and its Homebrew services"},
        {"Rename works on Finder's selection, and Finder is not in front",
         "Rename works on the file manager's selection, and the file manager is not in front"},
        {"Paste as PNG writes into the front Finder window, and Finder is not in front",
         "Paste as PNG writes into the front file manager window, and the file manager is not in front"},
        {"Finder did not say which folder is in front", "The file manager did not say which folder is in front"},
        {"Tessary needs permission to control Finder for this.",
         "Tessary needs permission to control the file manager for this."},
        {" items are selected. Renaming several at once is Finder's own: File, Rename.",
         " items are selected. Renaming several at once is the file manager's own: File, Rename."},
        {"Select a file or folder in Finder to rename it.", "Select a file or folder in the file manager to rename it."},
        {"Nothing is selected in Finder.", "Nothing is selected in the file manager."},
        {"Finder did not say what is selected.", "The file manager did not say what is selected."},
        {"Now, ISO 8601 with this Mac's offset   Return copies it",
         "Now, ISO 8601 with this computer's offset   Return copies it"},
        {"Documents is one of your Mac's standard folders.", "Documents is one of your computer's standard folders."},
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
