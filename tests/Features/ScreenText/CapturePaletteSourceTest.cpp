#include "Features/ScreenText/CapturePaletteSource.h"

#include <gtest/gtest.h>

using namespace Features::ScreenText;

namespace {

struct CaptureRowsDesk {
    bool session = true;
    CaptureFollowUp stored = CaptureFollowUp::actions;
    bool image = false;
    int pins = 0;
    int closed = 0;
    QStringList ran;

    CapturePaletteSource::Hooks hooks()
    {
        return {
            .canRecordScreen = [this] { return session; },
            .storedFollowUp = [this] { return stored; },
            .capture = [this](CaptureMode mode, std::optional<CaptureFollowUp> then) {
                ran.append(QStringLiteral("capture %1 %2").arg(int(mode)).arg(then ? CaptureFollowUps::rawValue(*then) : "stored"));
            },
            .record = [this] { ran.append("record"); },
            .clipboardOffersImage = [this] { return image; },
            .routeClipboardImage = [this](CaptureFollowUp then) { ran.append("clipboard " + CaptureFollowUps::rawValue(then)); },
            .pinCount = [this] { return pins; },
            .closeAllPins = [this] { ++closed; },
        };
    }
};

const Shell::Action* captureRowsFind(const Shell::PaletteSource::Rows& rows, const QString& id)
{
    for (const Shell::Action& row : rows)
        if (row.id() == id)
            return &row;
    return nullptr;
}

} // namespace

TEST(CapturePaletteSource, TwelveRowsWithoutPinsAndTheCloseRowWithThem)
{
    CaptureRowsDesk desk;
    CapturePaletteSource source(desk.hooks());
    Shell::PaletteSource::Rows rows = source.rows({});
    ASSERT_EQ(rows.size(), 12);
    EXPECT_EQ(rows.first().id(), "capture.area");
    EXPECT_EQ(rows.last().id(), "clipboardImage.annotate");
    EXPECT_FALSE(captureRowsFind(rows, "capture.closePins"));

    desk.pins = 3;
    rows = source.rows({});
    ASSERT_EQ(rows.size(), 13);
    EXPECT_EQ(rows.last().id(), "capture.closePins");
    EXPECT_EQ(rows.last().subtitle().value_or(QString()), "3 on screen");
    EXPECT_FALSE(rows.last().requirement());
    rows.last().run()();
    EXPECT_EQ(desk.closed, 1);
}

TEST(CapturePaletteSource, SubtitlesFollowTheStoredFollowUpAndRequirementsWhatIsMissing)
{
    CaptureRowsDesk desk;
    CapturePaletteSource source(desk.hooks());
    EXPECT_EQ(captureRowsFind(source.rows({}), "capture.window")->subtitle().value_or(QString()), "Show what to do with it");
    desk.stored = CaptureFollowUp::pin;
    EXPECT_EQ(captureRowsFind(source.rows({}), "capture.screen")->subtitle().value_or(QString()), "Pin it on screen");

    desk.session = false;
    desk.pins = 1;
    const Shell::PaletteSource::Rows rows = source.rows({});
    for (int index = 0; index < rows.size(); ++index) {
        const bool capturing = index < 8;
        const bool clipboard = index >= 8 && index < 12;
        EXPECT_EQ(rows.at(index).requirement().value_or(QString()),
                  capturing ? CapturePaletteSource::noSessionRequirement
                            : clipboard ? CapturePaletteSource::noImageRequirement : QString())
            << rows.at(index).id().toStdString();
    }
    desk.image = true;
    EXPECT_FALSE(captureRowsFind(source.rows({}), "clipboardImage.text")->requirement());

    desk.session = true;
    const Shell::PaletteSource::Rows ready = source.rows({});
    captureRowsFind(ready, "capture.area")->run()();
    captureRowsFind(ready, "capture.area.code")->run()();
    captureRowsFind(ready, "capture.record")->run()();
    captureRowsFind(ready, "clipboardImage.pin")->run()();
    EXPECT_EQ(desk.ran, (QStringList{"capture 0 stored", "capture 0 code", "record", "clipboard pin"}));
    EXPECT_TRUE(captureRowsFind(ready, "capture.area.copy")->isSearchOnly());
    EXPECT_FALSE(captureRowsFind(ready, "capture.area")->isSearchOnly());
}
