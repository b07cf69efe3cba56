#include "Features/Palette/UI/PaletteWindow.h"


#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/UI/CommandPaletteView.h"
#include "Features/Palette/PaletteDesk.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::CommandPaletteController;

namespace {

class CatalogueRows : public Shell::PaletteSource {
public:
    Rows rows(const Shell::PaletteOpening&) override
    {
        Rows made;
        for (const char* title : {"Calculator", "Calendar", "Keep Awake"}) {
            made.append(Action({.id = QStringLiteral("app.") + QString::fromUtf8(title),
                                .title = QString::fromUtf8(title),
                                .symbol = "app",
                                .group = "Apps",
                                .run = [this, title] { ran.append(QString::fromUtf8(title)); }}));
        }
        return made;
    }
    QStringList ran;
};

class PaletteWindowTest : public testing::Test, protected PaletteDesk {
protected:
    CatalogueRows rows;
    Features::Palette::ActionCatalogue catalogue;
    UI::FileIconCache icons;
    Platform::Fake::FakeOwnWindows ownWindows;
    Features::Palette::PaletteWindow* window = nullptr;
    std::optional<Core::GlobalShortcut> selectionKeys;
    CommandPaletteController controller{{
        .history = history,
        .catalogue = catalogue,
        .frontApp = front,
        .registry = registry,
        .paletteShortcut = paletteShortcut,
        .selectionShortcut = [this] { return selectionKeys; },
        .readSelection = {},
        .makePanel =
            [this](CommandPaletteController& owner) {
                auto made = std::make_unique<Features::Palette::PaletteWindow>(ownWindows, owner, icons, nullptr);
                window = made.get();
                return made;
            },
    }};

    void SetUp() override { catalogue.add(rows); }
};

} // namespace

TEST_F(PaletteWindowTest, TypedKeysRankAndTheControllerTakesItsKeys)
{
    controller.show();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(620, 420));
    QLineEdit* field = window->view()->field();
    QTest::keyClicks(field, "ca");
    EXPECT_EQ(controller.model().query(), QStringLiteral("ca"));
    ASSERT_GE(controller.model().results().size(), 2);
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(controller.model().selectedIndex(), 1);
    EXPECT_EQ(field->text(), QStringLiteral("ca")) << "the list's keys never reach the field";
    const QString chosen = controller.model().selected()->title();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(rows.ran, QStringList{chosen});

    controller.show();
    EXPECT_TRUE(field->text().isEmpty()) << "each opening starts afresh";
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}
