#include "UI/Kit/KeyedPanel.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

void type(QWidget* target, int key, const char* text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
    QCoreApplication::sendEvent(target, &press);
}

struct KeyedPanelRig {
    Platform::Fake::FakeOwnWindows ownWindows;
    QList<int> handled;
    UI::KeyedPanel keyed{[this](const QKeyEvent& event) {
        handled.append(event.key());
        return event.key() == Qt::Key_A;
    }};
    QLineEdit* field = nullptr;

    KeyedPanelRig()
    {
        auto* panel = new UI::KeyablePanel(ownWindows, nullptr);
        field = new QLineEdit(panel);
        (new QVBoxLayout(panel))->addWidget(field);
        keyed.adopt(panel);
    }
};

TEST(KeyedPanel, KeysInThePanelGoFirstToItsTableOnlyWhileItShows)
{
    KeyedPanelRig rig;
    QLineEdit elsewhere;

    type(rig.field, Qt::Key_A, "a");
    EXPECT_TRUE(rig.handled.isEmpty()) << "hidden, so the field has its keys";
    EXPECT_EQ(rig.field->text(), QStringLiteral("a"));

    rig.keyed.present();
    ASSERT_TRUE(rig.keyed.isShown());
    rig.field->clear();
    type(rig.field, Qt::Key_A, "a");
    type(rig.field, Qt::Key_B, "b");
    type(&elsewhere, Qt::Key_C, "c");
    EXPECT_EQ(rig.handled, (QList<int>{Qt::Key_A, Qt::Key_B})) << "each key once, and none from another window";
    EXPECT_EQ(rig.field->text(), QStringLiteral("b")) << "the key the table used up never reaches the field";

    rig.keyed.hide();
    EXPECT_FALSE(rig.keyed.isShown());
    type(rig.field, Qt::Key_A, "a");
    EXPECT_EQ(rig.handled.size(), 2);
}

TEST(KeyedPanel, AnotherWindowBecomingActiveHidesIt)
{
    KeyedPanelRig rig;
    rig.keyed.present();
    ASSERT_TRUE(rig.keyed.isShown());
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(rig.keyed.panel(), &deactivate);
    EXPECT_FALSE(rig.keyed.isShown());
    type(rig.field, Qt::Key_A, "a");
    EXPECT_TRUE(rig.handled.isEmpty());
    rig.keyed.present();
    EXPECT_TRUE(rig.keyed.isShown()) << "kept, to show again";
}

TEST(KeyedPanel, DiscardDeletesThePanelAtOnce)
{
    KeyedPanelRig rig;
    rig.keyed.present();
    QPointer<QWidget> panel = rig.keyed.panel();
    rig.keyed.discard();
    EXPECT_TRUE(panel.isNull());
    EXPECT_FALSE(rig.keyed.isShown());
}

} // namespace
