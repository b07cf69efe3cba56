#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/KeepAwake/KeepAwakeSettings.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/KeepAwake/UI/KeepAwakeCard.h"
#include "Platform/Desktop/Fake/FakeIdleInhibitor.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTimeEdit>

using namespace Features::KeepAwake;

namespace {

const QTimeZone berlinZone(QByteArrayLiteral("Europe/Berlin"));

struct CardRig {
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakeIdleInhibitor inhibitor;
    QDateTime now = QDateTime(QDate(2026, 6, 10), QTime(13, 59, 30), berlinZone).toUTC();
    KeepAwakeService service{inhibitor, defaults, [this] { return now; }};
    KeepAwakeCardModel model{[this] { return now; }, berlinZone, QLocale(QLocale::English, QLocale::UnitedKingdom)};
};

QAbstractButton* button(QWidget& card, const QString& accessibleName)
{
    for (QAbstractButton* each : card.findChildren<QAbstractButton*>())
        if (each->accessibleName() == accessibleName)
            return each;
    return nullptr;
}

} // namespace

TEST(KeepAwakeCard, TheChooserStartsAtTheNextHourAndStartGivesTheServiceItsLength)
{
    CardRig rig;
    KeepAwakeCard card(rig.service, rig.model);
    card.resize(340, 200);
    card.show();
    EXPECT_EQ(card.subtitle()->text(), QStringLiteral("The computer and its display stay on"));
    EXPECT_FALSE(card.choosesTime());

    button(card, QStringLiteral("Keep awake until a time"))->click();
    ASSERT_TRUE(card.choosesTime());
    EXPECT_EQ(card.time(), QTime(14, 0));
    EXPECT_EQ(card.untilNote()->text(), QStringLiteral("Under a minute away"));
    EXPECT_FALSE(card.startButton()->isEnabled());

    card.setTime(QTime(16, 30));
    EXPECT_EQ(card.untilNote()->text(), QStringLiteral("2h 30m"));
    EXPECT_TRUE(card.startButton()->isEnabled());
    shownPicture(card, QSize(340, 0), QStringLiteral("keep-awake-chooser.png"));

    card.startButton()->click();
    EXPECT_FALSE(card.choosesTime());
    ASSERT_TRUE(rig.service.isActive());
    EXPECT_EQ(rig.service.secondsRemaining(), 9030);
    EXPECT_EQ(card.subtitle()->text(), QStringLiteral("2h 30m left, until 16:30"));
    EXPECT_TRUE(card.switchBox()->isChecked());
    EXPECT_FALSE(button(card, QStringLiteral("Keep awake for 1 hour"))->isVisibleTo(&card));

    // The switch hands the choice to the service.
    card.switchBox()->click();
    EXPECT_FALSE(rig.service.isActive());
    EXPECT_TRUE(button(card, QStringLiteral("Keep awake for 1 hour"))->isVisibleTo(&card));
    button(card, QStringLiteral("Keep awake until switched off"))->click();
    EXPECT_EQ(card.subtitle()->text(), QStringLiteral("On until switched off"));
}

TEST(KeepAwakeCard, PresetsAndARefusalUnderTheHeader)
{
    CardRig rig;
    rig.defaults.rules().write(KeepAwakeSettings::Declared::allowsDisplaySleep, true);
    KeepAwakeCard card(rig.service, rig.model);
    card.show();
    EXPECT_EQ(card.subtitle()->text(), QStringLiteral("The display may still sleep"));
    rig.inhibitor.refusal = QStringLiteral("no logind");
    button(card, QStringLiteral("Keep awake for 15 minutes"))->click();
    EXPECT_FALSE(rig.service.isActive());
    bool refused = false;
    for (QLabel* label : card.findChildren<QLabel*>())
        refused |= label->isVisibleTo(&card) && label->text().contains(QStringLiteral("no logind"));
    EXPECT_TRUE(refused);
    EXPECT_TRUE(button(card, QStringLiteral("Keep awake for 15 minutes"))->isVisibleTo(&card));

    rig.inhibitor.refusal.clear();
    button(card, QStringLiteral("Keep awake for 1 hour"))->click();
    EXPECT_EQ(card.subtitle()->text(), QStringLiteral("1h left, until 14:59"));
    rig.now = rig.now.addSecs(1);
    rig.service.countDown();
    EXPECT_EQ(card.subtitle()->text(), QStringLiteral("59m left, until 14:59"));
}
