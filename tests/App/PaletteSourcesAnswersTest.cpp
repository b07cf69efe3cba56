#include "App/Composition.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/QtPrinters.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

using Shell::Action;

// The typed generator and developer-tool answers as the application
// composes them: each at its step, a copied secret concealed and the kept
// password made anew.
TEST(PaletteSources, TheComposedCatalogueAnswersGeneratorsAndDeveloperTools)
{
    TemporaryHome home;
    // Fakes of its own: what another test stored does not reach it.
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const Features::Palette::ActionCatalogue& catalogue = composition.feature<Features::Palette::PaletteFeature>()->catalogue();

    const QList<Action> uuid = catalogue.commands(QStringLiteral("uuid"));
    ASSERT_EQ(uuid.size(), 1);
    EXPECT_EQ(uuid[0].id(), "dev.uuid");

    const QList<Action> passwords = catalogue.commands(QStringLiteral("password 16"));
    ASSERT_EQ(passwords.size(), 2);
    EXPECT_EQ(passwords[0].id(), "generate.password");
    EXPECT_EQ(catalogue.commands(QStringLiteral("password 16"))[0].title(), passwords[0].title());

    Platform::Fake::FakePasteboard& pasteboard = fakes.clipboard().pasteboard();
    passwords[0].run()();
    EXPECT_EQ(pasteboard.text(), passwords[0].title());
    EXPECT_TRUE(pasteboard.types().contains("org.nspasteboard.ConcealedType"));
    EXPECT_NE(catalogue.commands(QStringLiteral("password 16"))[0].title(), passwords[0].title());
}
