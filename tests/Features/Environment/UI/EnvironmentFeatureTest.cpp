#include "Features/Environment/UI/EnvironmentFeature.h"

#include "Features/Environment/EnvironmentService.h"
#include "Features/Environment/Toolchain.h"
#include "Features/Environment/UI/EnvironmentView.h"
#include "Features/Ports/PortReader.h"
#include "Features/Ports/PortsService.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Network/NetworkBackends.h"
#include "Shell/Contributions.h"
#include "Shell/MainWindow/MainPage.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "UI/MainWindow/MainWindowController.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <unistd.h>

TEST(EnvironmentFeature, ThePageReadsEverythingEachTimeItIsEnteredInTheModeTheNavigationHolds)
{
    FeatureTestContext features;
    Features::Ports::PortReader ports(features.fakes().network().socketTable(), features.fakes().network().socketHolders(),
                                      quint32(::getuid()));
    Features::Ports::PortsService listening(
        Features::Ports::PortsService::Environment{.read = [] { return QList<Features::Ports::ListeningPort>(); }});
    auto& feature = features.install<Features::Environment::EnvironmentFeature>(features.fakes(), ports, listening);
    const Shell::Contributions::Page* page = features.contributions().page(Shell::MainDestination::environment);
    ASSERT_TRUE(page && page->make && page->start);
    EXPECT_TRUE(page->startsAgainWhenShown);

    const Shell::MainPage made = page->make();
    const std::unique_ptr<QWidget> view(made.view);
    auto* environment = dynamic_cast<Features::Environment::EnvironmentView*>(view.get());
    ASSERT_TRUE(environment);
    EXPECT_TRUE(made.toolbarItems.contains(environment->refreshButton()));

    features.context().mainWindow.navigation().setEnvironmentMode(Shell::EnvironmentMode::services);
    page->start();
    EXPECT_TRUE(feature.service().isLoading());
    const auto segments = environment->modePicker()->findChildren<QAbstractButton*>();
    ASSERT_EQ(segments.size(), 3);
    EXPECT_TRUE(segments[2]->isChecked()) << "the page kept its old mode";

    // The real login shell, tools and local services, read once.
    ASSERT_TRUE(eventually([&] { return !feature.service().isLoading(); }, 20000));
    EXPECT_TRUE(feature.service().resolvedPath().has_value());
    EXPECT_EQ(feature.service().tools().size(), Features::Environment::Toolchain::tools().size());
    EXPECT_FALSE(feature.service().pathEntries().isEmpty());
}
