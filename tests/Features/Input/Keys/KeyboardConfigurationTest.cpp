#include "Features/Input/Keys/KeyboardConfiguration.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/FileUserDefaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Input::KeyboardConfiguration;

// A settings file an earlier build wrote, under the keys it has always used,
// reads into the configuration's fields whatever they are called now.
TEST(KeyboardConfiguration, ReadsASettingsFileAnEarlierBuildWrote)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.plist"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>input.finderCutPaste</key><true/>
  <key>input.dockClicks</key><true/>
  <key>input.dockClickAction</key><string>cycle</string>
  <key>input.greenButtonFills</key><true/>
  <key>input.greenButtonExcludedApps</key><array><string>org.gnome.Nautilus</string></array>
  <key>input.quitProtection</key><true/>
</dict>
</plist>
)");
    }
    Platform::Linux::FileUserDefaults store(path);
    Core::Defaults defaults(store);
    const KeyboardConfiguration read = KeyboardConfiguration::read(defaults.rules(), true);
    EXPECT_TRUE(read.fileManagerCutPaste);
    EXPECT_TRUE(read.taskBarClicks);
    EXPECT_EQ(read.taskBarClickAction, QStringLiteral("cycle"));
    EXPECT_TRUE(read.maximiseButtonFills);
    EXPECT_EQ(read.maximiseButtonExcludedApps, QStringList{QStringLiteral("org.gnome.Nautilus")});
    EXPECT_TRUE(read.quit);
    EXPECT_FALSE(read.debounce) << "a key the file lacks keeps its default";
}
