#include "Features/Trash/UI/EmptyTrashConfirmation.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Storage/Fake/FakeTrash.h"
#include "Support/Eventually.h"
#include "UI/Overlays/HUD.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct Shown {
    QString text;
    QString symbol;
    QColor tint;
};

// An overlay whose island keeps every message instead of showing it.
struct CapturingHUD {
    CapturingHUD()
    {
        hud.island = [this](const QString& text, const QString& symbol, const QColor& tint) {
            shown.append({text, symbol, tint});
            return true;
        };
    }
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows, UI::HUDTimeline::Durations{1000ms, 10ms}};
    QList<Shown> shown;
};

QPushButton* buttonWithRole(QMessageBox& box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton* button : box.buttons()) {
        if (box.buttonRole(button) == role)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

// Answers the next modal alert once it is up.
void whenAlertIsUp(std::function<void(QMessageBox&)> answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            answer(*box);
        }
    });
    poll->start(5);
}

} // namespace

TEST(EmptyTrashConfirmation, SaysOneSentencePerOutcome)
{
    const struct {
        Features::Trash::TrashOutcome outcome;
        const char* text;
    } cases[] = {
        {Features::Trash::TrashOutcome::emptied(1, 0), "Trash emptied, 1 item erased"},
        {Features::Trash::TrashOutcome::emptied(3, std::nullopt), "Trash emptied, 3 items erased"},
        {Features::Trash::TrashOutcome::emptied(5, 2), "Erased 5 items. 2 items still in the Trash"},
        {Features::Trash::TrashOutcome::emptied(0, 1, QStringLiteral("/media/me/USB: Permission denied")),
         "Erased 0 items. 1 item still in the Trash (/media/me/USB: Permission denied)"},
        {Features::Trash::TrashOutcome::emptied(1234, 0), "Trash emptied, 1234 items erased"},
        {Features::Trash::TrashOutcome::failed(QStringLiteral("Permission denied")), "The Trash was not emptied: Permission denied"},
        {Features::Trash::TrashOutcome::alreadyEmpty(), "The Trash is already empty"},
        {Features::Trash::TrashOutcome::needsAutomation(), "Tessary needs permission to control the file manager to empty the Trash."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Features::Trash::EmptyTrashConfirmation::message(c.outcome), QString::fromUtf8(c.text));
    EXPECT_EQ(Features::Trash::EmptyTrashConfirmation::message(Features::Trash::TrashOutcome::cancelled()), std::nullopt);
}

TEST(EmptyTrashConfirmation, ShowsResultsOnTheOverlayWithTheirSymbol)
{
    CapturingHUD overlay;
    QStringList offers;
    const auto offer = [&](const QString& sentence) { offers.append(sentence); };

    Features::Trash::EmptyTrashConfirmation::report(Features::Trash::TrashOutcome::emptied(1, 0), overlay.hud, offer);
    Features::Trash::EmptyTrashConfirmation::report(Features::Trash::TrashOutcome::emptied(5, 2), overlay.hud, offer);
    Features::Trash::EmptyTrashConfirmation::report(Features::Trash::TrashOutcome::failed(QStringLiteral("Permission denied")), overlay.hud, offer);
    Features::Trash::EmptyTrashConfirmation::report(Features::Trash::TrashOutcome::cancelled(), overlay.hud, offer);
    Features::Trash::EmptyTrashConfirmation::report(Features::Trash::TrashOutcome::needsAutomation(), overlay.hud, offer);

    ASSERT_EQ(overlay.shown.size(), 3);
    EXPECT_EQ(overlay.shown[0].symbol, QStringLiteral("trash"));
    EXPECT_EQ(overlay.shown[0].tint, UI::HUD::primaryTint());
    for (const Shown& warning : overlay.shown.mid(1)) {
        EXPECT_EQ(warning.symbol, QStringLiteral("exclamationmark.triangle.fill"));
        EXPECT_EQ(warning.tint, UI::HUD::errorTint);
    }
    EXPECT_EQ(offers, QStringList{QStringLiteral("Tessary needs permission to control the file manager to empty the Trash.")});
}

TEST(EmptyTrashConfirmation, TheAlertDefaultsToCancel)
{
    const std::unique_ptr<QMessageBox> box = Features::Trash::EmptyTrashConfirmation::alert({2, 1000, 1});
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Empty the Trash?"));
    EXPECT_EQ(box->informativeText(),
              QStringLiteral("The Trash holds 2 items, at least 1 KB across all drives. Emptying it erases everything "
                             "in it permanently, and this cannot be undone. Anything Tessary is not allowed to erase stays."));
    QPushButton* cancel = buttonWithRole(*box, QMessageBox::RejectRole);
    QPushButton* empty = buttonWithRole(*box, QMessageBox::DestructiveRole);
    ASSERT_TRUE(cancel && empty);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(empty->text(), QStringLiteral("Empty Trash"));
    EXPECT_EQ(box->defaultButton(), cancel);

    box->open();
    QTest::keyClick(box.get(), Qt::Key_Return);
    EXPECT_EQ(box->clickedButton(), cancel);
}

TEST(EmptyTrashConfirmation, AnEmptyTrashIsSaidWithoutAnAlert)
{
    Platform::Fake::FakeTrash trash;
    Features::Trash::TrashEmptier emptier(trash);
    CapturingHUD overlay;
    int asked = 0;
    Features::Trash::EmptyTrashConfirmation::begin(emptier, overlay.hud, {}, [&](const Features::Trash::TrashContents&) { return ++asked, true; });
    ASSERT_TRUE(eventually([&] { return !overlay.shown.isEmpty(); }));
    EXPECT_EQ(overlay.shown[0].text, QStringLiteral("The Trash is already empty"));
    EXPECT_EQ(asked, 0);
}

TEST(EmptyTrashConfirmation, ReturnInTheAlertEmptiesNothing)
{
    Platform::Fake::FakeTrash trash;
    trash.setItems({1000, 2000});
    Features::Trash::TrashEmptier emptier(trash);
    CapturingHUD overlay;
    int alerts = 0;
    whenAlertIsUp([&](QMessageBox& box) {
        ++alerts;
        // A second request while the alert is open does nothing.
        Features::Trash::EmptyTrashConfirmation::begin(emptier, overlay.hud, {}, &Features::Trash::EmptyTrashConfirmation::confirm);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    Features::Trash::EmptyTrashConfirmation::begin(emptier, overlay.hud, {}, &Features::Trash::EmptyTrashConfirmation::confirm);
    ASSERT_TRUE(eventually([&] { return !emptier.isBusy(); }));
    EXPECT_EQ(alerts, 1);
    EXPECT_EQ(trash.emptyCount(), 0);
    EXPECT_EQ(trash.measureCount(), 1);
    EXPECT_TRUE(overlay.shown.isEmpty());
}

TEST(EmptyTrashConfirmation, ChoosingEmptyTrashEmptiesAndSaysHowMuch)
{
    Platform::Fake::FakeTrash trash;
    trash.setItems({1000});
    Features::Trash::TrashEmptier emptier(trash);
    CapturingHUD overlay;
    whenAlertIsUp([](QMessageBox& box) { buttonWithRole(box, QMessageBox::DestructiveRole)->click(); });
    Features::Trash::EmptyTrashConfirmation::begin(emptier, overlay.hud, {}, &Features::Trash::EmptyTrashConfirmation::confirm);
    ASSERT_TRUE(eventually([&] { return !overlay.shown.isEmpty(); }));
    EXPECT_EQ(overlay.shown[0].text, QStringLiteral("Trash emptied, 1 item erased"));
    EXPECT_EQ(trash.emptyCount(), 1);
}
