#include "Features/MenuBar/UI/StatusItemClickSection.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QComboBox>

#include <gtest/gtest.h>

using Features::MenuBar::StatusItemClickSection;

TEST(StatusItemClickSection, AnythingButTheMenuLoadsAsThePanelAndAChoiceIsSavedByName)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    const QString key = QStringLiteral("menuBar.clickAction");
    const std::pair<std::optional<QString>, QString> cases[] = {{std::nullopt, QStringLiteral("The panel")},
                                                                {QStringLiteral("menu"), QStringLiteral("The menu")},
                                                                {QStringLiteral("dock"), QStringLiteral("The panel")}};
    for (const auto& [stored, shown] : cases) {
        if (stored)
            store.setObject(key, Platform::SettingsValue(*stored));
        else
            store.removeObject(key);
        StatusItemClickSection section(defaults);
        EXPECT_EQ(section.picker()->currentText(), shown) << stored.value_or(QStringLiteral("nothing")).toStdString();
    }
    StatusItemClickSection section(defaults);
    section.picker()->setCurrentIndex(1);
    EXPECT_EQ(defaults.statusItemClickAction(), QStringLiteral("menu"));
    section.picker()->setCurrentIndex(0);
    EXPECT_EQ(defaults.statusItemClickAction(), QStringLiteral("panel"));
}
