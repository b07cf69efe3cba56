#include "Core/Settings/Defaults.h"
#include "Features/Sound/SoundSettings.h"
#include "Features/Sound/UI/AudioPrioritySection.h"
#include "Platform/Audio/Fake/FakeSoundServer.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

using namespace Features::Sound;

namespace {

Platform::SoundDevice connected(const char* uid, const char* name)
{
    Platform::SoundDevice device;
    device.uid = QString::fromLatin1(uid);
    device.name = QString::fromLatin1(name);
    return device;
}

QStringList labelTexts(const QWidget& widget)
{
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        if (label->isVisibleTo(&widget))
            texts.append(label->text());
    return texts;
}

QToolButton* buttonNamed(const QWidget& widget, const QString& name)
{
    for (QToolButton* button : widget.findChildren<QToolButton*>())
        if (button->accessibleName() == name || button->text() == name)
            return button;
    return nullptr;
}

} // namespace

TEST(AudioPrioritySection, ListsAbsentDevicesHintsAtEmptyListsAndSavesEachEdit)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    SoundSettings settings{defaults};
    settings.setPriorityList({{"old_dac", "Old DAC"}, {"speakers", "Speakers"}}, false);
    Platform::Fake::FakeSoundServer server;
    Platform::SoundSnapshot snapshot;
    snapshot.outputs = {connected("speakers", "Speakers"), connected("hdmi", "Screen")};
    server.state = snapshot;
    int applied = 0;

    AudioPrioritySection section(settings, server, [&] { ++applied; });
    EXPECT_TRUE(labelTexts(section).filter(QStringLiteral("Outputs")).isEmpty()) << "lists show only while it is on";
    section.findChild<QCheckBox*>()->setChecked(true);
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(settings.priorityEnabled());
    // Once the connected devices are read, only the old one is not connected.
    ASSERT_TRUE(eventually([&] { return labelTexts(section).count(QStringLiteral("Not connected")) == 1; }));
    EXPECT_TRUE(labelTexts(section).contains(QStringLiteral("None yet. Add the devices you prefer, in order.")));

    EXPECT_FALSE(buttonNamed(section, QStringLiteral("Move Old DAC up"))->isEnabled());
    EXPECT_FALSE(buttonNamed(section, QStringLiteral("Move Speakers down"))->isEnabled());
    const QList<QToolButton*> adds = [&] {
        QList<QToolButton*> found;
        for (QToolButton* button : section.findChildren<QToolButton*>())
            if (button->text() == QStringLiteral("Add a device"))
                found.append(button);
        return found;
    }();
    ASSERT_EQ(adds.size(), 2);
    ASSERT_EQ(adds[0]->menu()->actions().size(), 1);
    EXPECT_EQ(adds[0]->menu()->actions()[0]->text(), QStringLiteral("Screen"));
    EXPECT_FALSE(adds[1]->isEnabled()) << "no input is connected";

    shownPicture(section, {520, 420}, QStringLiteral("sound-device-priority.png"));

    adds[0]->menu()->actions()[0]->trigger();
    EXPECT_EQ(settings.priorityList(false).last().uid, QStringLiteral("hdmi"));
    buttonNamed(section, QStringLiteral("Move Speakers up"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(settings.priorityList(false).first().uid, QStringLiteral("speakers"));
    buttonNamed(section, QStringLiteral("Remove Old DAC"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(settings.priorityList(false), (QList<Core::AudioPriorityEntry>{{"speakers", "Speakers"}, {"hdmi", "Screen"}}));
}

TEST(AudioPrioritySection, RowsAreDraggedByTheirHandlesIntoANewOrder)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    SoundSettings settings{defaults};
    settings.setPriorityList({{"a", "DAC"}, {"b", "Speakers"}, {"c", "Screen"}}, false);
    settings.setPriorityList({{"m", "Microphone"}}, true);
    Platform::Fake::FakeSoundServer server;
    AudioPrioritySection section(settings, server, [] {});
    section.findChild<QCheckBox*>()->setChecked(true);
    const auto rowsOf = [&section](const char* name) {
        for (QListWidget* rows : section.findChildren<QListWidget*>())
            if (rows->accessibleName() == QString::fromLatin1(name))
                return rows;
        return static_cast<QListWidget*>(nullptr);
    };
    QListWidget* outputs = rowsOf("Outputs, most preferred first");
    ASSERT_TRUE(outputs);
    EXPECT_EQ(outputs->dragDropMode(), QAbstractItemView::InternalMove);
    ASSERT_EQ(outputs->count(), 3);
    int handles = 0;
    for (const QLabel* label : outputs->findChildren<QLabel*>())
        handles += label->toolTip() == QStringLiteral("Drag to reorder");
    EXPECT_EQ(handles, 3);

    // Screen dropped above the DAC, as the view moves a dragged row.
    ASSERT_TRUE(outputs->model()->moveRow({}, 2, {}, 0));
    EXPECT_EQ(settings.priorityList(false), (QList<Core::AudioPriorityEntry>{{"c", "Screen"}, {"a", "DAC"}, {"b", "Speakers"}}));
    EXPECT_EQ(settings.priorityList(true), (QList<Core::AudioPriorityEntry>{{"m", "Microphone"}}));
    // The lists are made again in the new order, their positions renumbered.
    ASSERT_TRUE(eventually([&] { return rowsOf("Outputs, most preferred first") != outputs; }));
    EXPECT_TRUE(buttonNamed(section, QStringLiteral("Move Screen down"))->isEnabled());
    EXPECT_FALSE(buttonNamed(section, QStringLiteral("Move Screen up"))->isEnabled());

    rowsOf("Outputs, most preferred first")->model()->moveRow({}, 0, {}, 3);
    EXPECT_EQ(settings.priorityList(false), (QList<Core::AudioPriorityEntry>{{"a", "DAC"}, {"b", "Speakers"}, {"c", "Screen"}}));
}
