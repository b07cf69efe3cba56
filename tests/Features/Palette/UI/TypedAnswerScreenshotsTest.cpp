#include "Features/Palette/UI/CommandPaletteView.h"

#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/Rows/Typed/TypedAnswerChain.h"
#include "Support/PaletteShot.h"

#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::ActionCatalogue;
using Features::Palette::ActionHistoryStore;
using Features::Palette::CommandPaletteModel;
using Features::Palette::CommandPaletteView;
using UI::FileIconCache;
using Features::Palette::TypedAnswerChain;

namespace {

// The palette's view over a model fed by the typed answers and the web
// searches, as the application registers them.
class TypedAnswerView : public testing::Test {
protected:
    TypedAnswerChain chain;
    ActionHistoryStore historyStore{chain.defaults};
    CommandPaletteModel model{historyStore};
    FileIconCache icons;
    ActionCatalogue catalogue;
    CommandPaletteView view{model, nullptr, icons, [](const Action&) {}};

    void SetUp() override
    {
        chain.addTo(catalogue);
        catalogue.install(model);
        model.reload({Action({.id = QStringLiteral("system.lock"), .title = QStringLiteral("Lock Screen"),
                              .symbol = QStringLiteral("lock"), .group = QStringLiteral("System")})});
    }

    QStringList shownIDs() const { return TypedAnswerChain::ids(model.results()); }

    void saveScreenshot(const char* name) { EXPECT_FALSE(paletteShot(view, QString::fromUtf8(name)).isNull()); }
};

} // namespace

TEST_F(TypedAnswerView, ListsTheAnswerFirstAndTheWebWhenNothingMatchesForScreenshots)
{
    model.setQuery(QStringLiteral("1234*56/7"));
    EXPECT_EQ(shownIDs().value(0), QStringLiteral("command.calculate"));
    saveScreenshot("calculator");

    model.setQuery(QStringLiteral("12 in to cm"));
    EXPECT_EQ(shownIDs(), QStringList{"command.convert"});
    saveScreenshot("conversion");

    model.setQuery(QStringLiteral(":heart"));
    EXPECT_GT(shownIDs().size(), 1);
    EXPECT_TRUE(shownIDs().first().startsWith(QLatin1String("emoji.")));
    saveScreenshot("emoji");

    model.setQuery(QStringLiteral("g rust traits"));
    EXPECT_EQ(shownIDs(), QStringList{"web.google"});
    saveScreenshot("web-keyword");

    model.setQuery(QStringLiteral("ownership in rust"));
    EXPECT_EQ(shownIDs(), (QStringList{"web.google", "web.duckduckgo", "web.youtube", "web.wikipedia"}));
    saveScreenshot("web-fallback");

    model.setQuery(QStringLiteral("lock"));
    EXPECT_EQ(shownIDs(), QStringList{"system.lock"}) << "a matching row keeps the web rows away";
}
