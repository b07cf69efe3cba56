#include "Features/Input/InputTexts.h"
#include "Features/Input/Cleaning/KeyboardCleaningTexts.h"
#include "Platform/System/SystemCommands.h"
#include "Support/BuildPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using Platform::SystemCommand;
using Platform::SystemCommands;

// The input-access helper is found beside the program, where the build puts
// it and the install step installs it, never in the source tree a person
// with an installed copy does not have.
TEST(InputAccessHelper, SitsBesideTheProgramAndIsWhatThePersonIsToldToRun)
{
    EXPECT_EQ(SystemCommands::standard().path(SystemCommand::grantInputAccess),
              QCoreApplication::applicationDirPath() + QStringLiteral("/tessary-grant-input-access"));

    const QFileInfo built(QFileInfo(applicationBinary()).dir(), QStringLiteral("tessary-grant-input-access"));
    ASSERT_TRUE(built.isFile()) << built.filePath().toStdString();
    EXPECT_TRUE(built.isExecutable());
    QFile copy(built.filePath());
    QFile source(sourceRoot() + QStringLiteral("/scripts/grant-input-access"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && source.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), source.readAll());

    // What the person is told names the helper, not the source tree.
    for (const QString& text : {Features::Input::InputTexts::needsDeviceAccess(),
                                Features::Input::InputTexts::presetNote(),
                                Features::Input::KeyboardCleaningTexts::refusedText(built.filePath())}) {
        EXPECT_TRUE(text.contains(QStringLiteral("tessary-grant-input-access"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("scripts/"))) << text.toStdString();
    }
}
