#include "Features/Windows/QuitOnCloseCandidates.h"
#include "Features/Windows/QuitOnCloseTexts.h"

#include <gtest/gtest.h>

using namespace Features::Windows;

namespace {

Platform::RunningApplication running(std::optional<QString> identifier, const QString& name, bool isRegular = true)
{
    Platform::RunningApplication application;
    application.identifier = std::move(identifier);
    application.name = name;
    application.isRegular = isRegular;
    return application;
}

} // namespace

TEST(QuitOnCloseCandidates, OffersEachOrdinaryUnlistedAppOnceByNameNumbersByValue)
{
    const QList<Platform::RunningApplication> applications{
        running(QStringLiteral("org.example.Ten"), QStringLiteral("app 10")),
        running(QStringLiteral("org.example.Nine"), QStringLiteral("App 9")),
        running(QStringLiteral("org.example.Nine"), QStringLiteral("App 9")), // a second copy
        running(QStringLiteral("org.example.Listed"), QStringLiteral("Listed")),
        running(QStringLiteral("nautilus"), QStringLiteral("Files")),
        running(QStringLiteral("tessary"), QStringLiteral("Tessary")),
        running(QStringLiteral("org.example.Panel"), QStringLiteral("Panel"), false),
        running(std::nullopt, QStringLiteral("Nameless")),
        running(QStringLiteral("org.example.Twin"), QStringLiteral("twin")),
        running(QStringLiteral("org.example.TwinToo"), QStringLiteral("Twin")),
    };
    EXPECT_EQ(QuitOnCloseCandidate::running(applications, {QStringLiteral("org.example.Listed")},
                                            QStringLiteral("tessary")),
              (QList<QuitOnCloseCandidate>{{QStringLiteral("org.example.Nine"), QStringLiteral("App 9")},
                                           {QStringLiteral("org.example.Ten"), QStringLiteral("app 10")},
                                           {QStringLiteral("org.example.Twin"), QStringLiteral("twin")},
                                           {QStringLiteral("org.example.TwinToo"), QStringLiteral("Twin")}}));
}

TEST(QuitOnCloseTexts, CountsOneAppAloneInTheSingular)
{
    EXPECT_EQ(QuitOnCloseTexts::watching(0), QStringLiteral("Watching 0 apps now."));
    EXPECT_EQ(QuitOnCloseTexts::watching(1), QStringLiteral("Watching 1 app now."));
    EXPECT_EQ(QuitOnCloseTexts::watching(3), QStringLiteral("Watching 3 apps now."));
}
