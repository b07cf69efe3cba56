#include "Core/Settings/Defaults.h"
#include "Features/Automation/AutomationPaletteRows.h"
#include "Features/Media/MediaPaletteRows.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/Rows/ContactRows.h"
#include "Features/Palette/Rows/SystemCommandRows.h"
#include "Features/Palette/UI/CommandPaletteView.h"
#include "Features/Sound/AudioPaletteRows.h"
#include "Features/Windows/WindowPaletteRows.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/DrawnColours.h"

#include <gtest/gtest.h>

namespace {

// The palette as it lists the system families for a typed word, drawn
// offscreen; TESSARY_SCREENSHOTS keeps the pictures.
class SystemFamiliesView : public testing::Test {
protected:
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    Features::Palette::CommandPaletteModel model{historyStore};
    UI::FileIconCache icons;
    Features::Palette::CommandPaletteView view{model, nullptr, icons, [](const Shell::Action&) {}};

    // The first row's id for the query, with its picture drawn.
    QString shot(const char* query, const char* name)
    {
        model.setQuery(QString::fromUtf8(query));
        if (model.results().isEmpty())
            return {};
        view.resize(Features::Palette::CommandPaletteView::width, Features::Palette::CommandPaletteView::height);
        const QImage image = view.grab().toImage();
        if (const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS"); !folder.isEmpty())
            image.save(folder + QStringLiteral("/palette-") + QString::fromUtf8(name) + QStringLiteral(".png"));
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
                                               {Media::MediaPlayer::music}, true},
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
