#include "Features/ColorPicker/ColorPickerService.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"

#include <gtest/gtest.h>

using Core::PickedColor;
using Features::ColorPicker::ColorPickerService;

namespace {

// A service whose sampler answers when the test says.
struct ColorPickerRig {
    Platform::Fake::FakePasteboard pasteboard;
    ColorPickerService service{pasteboard};
    int samplersShown = 0;
    std::function<void(std::optional<PickedColor>)> answer;
    QStringList announced;

    ColorPickerRig()
    {
        service.setSampler([this](auto reply) {
            ++samplersShown;
            answer = std::move(reply);
        });
        service.didPick = [this](const PickedColor&, const QString& text) { announced.append(text); };
    }
    void pickGrey(double level)
    {
        service.pick();
        answer(PickedColor{QUuid::createUuid(), level, level, level, 1});
    }
};

} // namespace

TEST(ColorPickerService, APickIsRecordedCopiedAndAnnouncedAndEightAreKept)
{
    ColorPickerRig rig;
    rig.service.pick();
    EXPECT_TRUE(rig.service.isPicking());
    rig.service.pick();
    EXPECT_EQ(rig.samplersShown, 1) << "a second pick while the sampler is up is ignored";
    rig.answer(PickedColor{QUuid::createUuid(), 0.5, 0.5, 0.5, 1});
    EXPECT_FALSE(rig.service.isPicking());
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("#808080"));
    EXPECT_EQ(rig.announced, QStringList{"#808080"});

    for (int pick = 1; pick <= 8; ++pick)
        rig.pickGrey(pick / 10.0);
    ASSERT_EQ(rig.service.recent().size(), 8);
    EXPECT_DOUBLE_EQ(rig.service.recent().first().red, 0.8);
    EXPECT_DOUBLE_EQ(rig.service.recent().last().red, 0.1);
    rig.pickGrey(0.8);
    EXPECT_EQ(rig.service.recent().at(0).red, rig.service.recent().at(1).red) << "the same pixel twice is two entries";
    EXPECT_NE(rig.service.recent().at(0).id, rig.service.recent().at(1).id);
}

TEST(ColorPickerService, ACancelledSamplerCopiesNothing)
{
    ColorPickerRig rig;
    rig.pasteboard.writeText(QStringLiteral("kept"));
    rig.service.pick();
    rig.answer(std::nullopt);
    EXPECT_FALSE(rig.service.isPicking());
    EXPECT_TRUE(rig.service.recent().isEmpty());
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("kept"));
    EXPECT_TRUE(rig.announced.isEmpty());
}

TEST(ColorPickerService, TheCopiedColourIsKnownUntilTheClipboardChanges)
{
    ColorPickerRig rig;
    rig.pickGrey(0.5);
    emit rig.pasteboard.changed(); // our own write
    ASSERT_TRUE(rig.service.onClipboard());
    rig.service.setFormat(PickedColor::Format::rgb);
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("#808080")) << "a new format does not copy again";
    rig.service.copy(rig.service.recent().first());
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("rgb(128, 128, 128)"));

    rig.pasteboard.writeText(QStringLiteral("something else"));
    emit rig.pasteboard.changed();
    EXPECT_FALSE(rig.service.onClipboard());
}
