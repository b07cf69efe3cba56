#include "Features/Automation/AutomationPaletteRows.h"
#include "Features/Media/MediaPaletteRows.h"
#include "Features/Palette/Rows/ContactRows.h"
#include "Features/Palette/Rows/Commands/SystemCommandRows.h"
#include "Features/Sound/AudioPaletteRows.h"
#include "Features/Windows/WindowPaletteRows.h"
#include "Support/DrawnColours.h"
#include "Support/PaletteShot.h"

#include <gtest/gtest.h>

namespace {

// The palette as it lists the system families for a typed word, drawn
// offscreen; TESSARY_SCREENSHOTS keeps the pictures.
class SystemFamiliesView : public testing::Test, protected PaletteShot {
protected:
    // The first row's id for the query, with its picture drawn.
    QString shot(const char* query, const char* name)
    {
        model.setQuery(QString::fromUtf8(query));
        if (model.results().isEmpty())
            return {};
        const QImage image = shoot(QString::fromUtf8(name));
        // Rows drawn: text makes many colours where an empty list has a few.
        EXPECT_GT(coloursIn(image, image.rect()), 8) << query;
        return model.results().first().id();
    }
};

} // namespace

TEST_F(SystemFamiliesView, EachFamilyListsForItsWords)
{
    using namespace Features;
    QList<Shell::Action> rows = Palette::SystemCommandRows::rows(
        {QStringLiteral("Text Editor"), 30, Palette::SystemCommandRows::Output{0.5f, true, false}}, {});
    rows += Sound::AudioPaletteRows::rows(
        {Platform::AudioOutputDevices::Input{QStringLiteral("mic"), QStringLiteral("Microphone"), true},
         {{1, QStringLiteral("Built-in Speakers"), QStringLiteral("speakers")},
          {2, QStringLiteral("USB Headset"), QStringLiteral("headset")}},
         1},
        {});
    rows += Windows::WindowPaletteRows::rows({std::nullopt, 2, {}}, {});
    rows += Media::MediaPaletteRows::controls({{Media::MediaPlayer::music, Media::MediaPlayer::spotify},
                                               Media::MediaPlayer::music, QStringLiteral("Rhythmbox"),
                                               Media::MediaKeyReach::somewhere},
                                              {});
    rows += Media::MediaPaletteRows::nowPlaying(
        {{Media::MediaPlayer::spotify, Media::PlayerState::playing, QStringLiteral("Song"), QStringLiteral("Band")}}, {});
    Automation::AutomationRule rule;
    rule.id = QUuid::createUuid();
    rule.name = QStringLiteral("Deploy");
    rule.isEnabled = true;
    rule.trigger = Automation::AutomationTrigger::Manual{};
    rule.actions = {Automation::AutomationAction::Notify{QStringLiteral("Deploying"), {}}};
    rows += Automation::AutomationPaletteRows::launcherRows({{rule}, true, {}, {}, {}});
    rows += Palette::ContactRows::rows({{QStringLiteral("c1"), QStringLiteral("Ada Lovelace"), std::nullopt,
                                         {QStringLiteral("ada@example.org")}, {}}},
                                       {});
    model.reload(rows);

    EXPECT_TRUE(shot("volume", "system-sound").startsWith(QStringLiteral("system.volume")));
    EXPECT_EQ(shot("hide", "system-hide"), QStringLiteral("system.hideFront"));
    EXPECT_EQ(shot("microphone", "audio"), QStringLiteral("audio.input.mute"));
    EXPECT_EQ(shot("left half", "windows"), QStringLiteral("windows.leftHalf"));
    EXPECT_EQ(shot("next track", "media"), QStringLiteral("media.next"));
    EXPECT_TRUE(shot("deploy", "automation").startsWith(QStringLiteral("automation.run.")));
    EXPECT_EQ(shot("ada", "contacts"), QStringLiteral("contact.c1"));
}
