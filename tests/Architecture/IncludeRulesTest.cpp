#include "Architecture/IncludeRules.h"
#include "Support/BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

using Architecture::IncludeRules;
using Rule = Architecture::IncludeViolation::Rule;

namespace {

// The files of a small tree that the rules read: headers whose namespace
// counts, feature READMEs and test helpers. Any other include is taken to be
// an ordinary header under src/.
const QHash<QString, QString> smallTree{
    {"src/Platform/Settings/UserDefaults.h", "namespace Platform {\nclass UserDefaults;\n}\n"},
    {"src/Platform/Settings/FileUserDefaults.h", "namespace Platform::Linux {\nclass FileUserDefaults;\n}\n"},
    {"src/Platform/Input/X11Keys.h", "namespace Platform {\nnamespace Linux {\nclass X11Keys;\n}\n}\n"},
    {"src/Platform/Desktop/TrayStatusItem.h", "namespace Platform::Linux {\nclass TrayStatusItem;\n}\n"},
    {"src/Platform/Desktop/TrayStatusItem.cpp", "namespace Platform::Linux {\nTrayStatusItem::TrayStatusItem() {}\n}\n"},
    {"src/Platform/Desktop/StatusItem.cpp", "namespace Platform {\nStatusItem::~StatusItem() = default;\n}\n"},
    {"src/Platform/Desktop/DesktopChooser.cpp", "using namespace Platform::Linux;\n"},
    {"tests/Platform/Desktop/TrayStatusItemTest.cpp", "namespace Platform::Linux {\n}\n"},
    {"src/Features/Trash/README.md", "# Trash\n\nUses: Features/Disks/DiskService.h, Shell/Services/Terminal.h\n"},
    {"src/Features/Disks/README.md",
     "# Disks\n\n- Uses: `Features/Trash/TrashService.h`, `Features/Network/UI/NetworkSection.h`\n"},
    {"tests/Core/InputTap/RecordingConsumer.h", "#pragma once\n"},
    {"tests/Support/TemporaryHome.h", "#pragma once\n"},
    {"src/Shell/Services/ServiceDirectory.h", "namespace Shell {\nclass ServiceDirectory;\n}\n"},
    {"src/Shell/Services/Terminal.h", "namespace Shell {\nclass Terminal;\n}\n"},
    {"src/Shell/Services/TextPasting.h", "namespace Shell {\nclass TextPasting;\n}\n"},
};

struct Case {
    const char* file;
    const char* include;
    std::optional<Rule> broken;
};

std::optional<QString> readSmallTree(const QString& path)
{
    const auto found = smallTree.constFind(path);
    return found == smallTree.cend() ? std::nullopt : std::optional(*found);
}

void expectCases(const QList<Case>& cases)
{
    const IncludeRules rules(readSmallTree);
    for (const Case& row : cases) {
        const auto found = rules.violations(QString::fromUtf8(row.file), {QString::fromUtf8(row.include)});
        const auto broken = found.isEmpty() ? std::nullopt : std::optional(found.first().rule);
        EXPECT_LE(found.size(), 1);
        EXPECT_EQ(broken, row.broken) << row.file << " includes " << row.include
                                      << (found.isEmpty() ? "" : ": " + found.first().reason.toStdString());
    }
}

} // namespace

TEST(IncludeRules, IncludesAreReadAsWrittenAndCommentsAreSkipped)
{
    const QString text = QStringLiteral("#pragma once\n"
                                        "#include \"Core/Settings/Defaults.h\"\n"
                                        "  #  include <QWidget>\n"
                                        "// #include \"UI/Kit/Symbols.h\"\n"
                                        "#include<gtest/gtest.h>\n");
    EXPECT_EQ(IncludeRules::includesIn(text),
              (QStringList{"\"Core/Settings/Defaults.h\"", "<QWidget>", "<gtest/gtest.h>"}));
}

TEST(IncludeRules, LayersIncludeOnlyThemselvesAndTheLayersBelow)
{
    expectCases({
        {"src/Base/Text/CodeCase.cpp", "\"Base/Log/Log.h\"", std::nullopt},
        {"src/Base/Text/CodeCase.cpp", "\"Platform/Settings/UserDefaults.h\"", Rule::layer},
        {"src/Core/Settings/Defaults.cpp", "\"Platform/Settings/UserDefaults.h\"", std::nullopt},
        {"src/Core/Settings/Defaults.cpp", "\"Shell/StatusMenu/StatusMenuModel.h\"", Rule::layer},
        {"src/Core/Settings/Defaults.cpp", "\"App/AppDelegate.h\"", Rule::layer},
        {"src/Core/Settings/Defaults.cpp", "\"../../UI/Kit/Symbols.h\"", Rule::layer},
        {"src/Shell/StatusMenu/StatusMenuModel.h", "\"UI/Kit/Symbols.h\"", Rule::layer},
        {"src/UI/Kit/Symbols.cpp", "\"Shell/StatusMenu/StatusMenuModel.h\"", std::nullopt},
        {"src/UI/Kit/Symbols.cpp", "\"Features/Trash/TrashContents.h\"", Rule::layer},
        {"src/Features/Trash/TrashEmptier.cpp", "\"UI/Kit/Symbols.h\"", Rule::layer},
        {"src/Features/Trash/TrashEmptier.cpp", "\"Features/Trash/UI/EmptyTrashConfirmation.h\"", Rule::layer},
        {"src/Features/Trash/UI/EmptyTrashConfirmation.cpp", "\"UI/Kit/Symbols.h\"", std::nullopt},
        {"src/Features/Trash/UI/EmptyTrashConfirmation.cpp", "\"Features/Trash/TrashEmptier.h\"", std::nullopt},
        {"src/App/AppDelegate.cpp", "\"Features/Trash/UI/EmptyTrashConfirmation.h\"", std::nullopt},
        {"src/main.cpp", "\"App/AppDelegate.h\"", std::nullopt},
    });
}

TEST(IncludeRules, FeaturesMeetOnlyThroughTheServiceHeadersTheirReadmeNames)
{
    expectCases({
        {"src/Features/Trash/TrashEmptier.cpp", "\"Features/Disks/DiskService.h\"", std::nullopt},
        {"src/Features/Trash/TrashEmptier.cpp", "\"Features/Disks/DiskScanner.h\"", Rule::featureInternals},
        {"src/Features/Trash/UI/EmptyTrashConfirmation.cpp", "\"Features/Disks/DiskService.h\"", std::nullopt},
        {"src/Features/Disks/DiskService.cpp", "\"Features/Trash/TrashService.h\"", std::nullopt},
        {"src/Features/Disks/DiskService.cpp", "\"Features/Trash/TrashEmptier.h\"", Rule::featureInternals},
        // Named, yet still a UI header seen from below.
        {"src/Features/Disks/DiskService.cpp", "\"Features/Network/UI/NetworkSection.h\"", Rule::layer},
        // No README: no other feature at all.
        {"src/Features/Clipboard/ClipboardStore.cpp", "\"Features/Disks/DiskService.h\"", Rule::featureInternals},
        {"tests/Features/Trash/TrashEmptierTest.cpp", "\"Features/Disks/DiskScanner.h\"", Rule::featureInternals},
    });
}

TEST(IncludeRules, AFeatureUsesOnlyTheServiceInterfacesItsReadmeNames)
{
    expectCases({
        {"src/Features/Trash/TrashEmptier.cpp", "\"Shell/Services/Terminal.h\"", std::nullopt},
        {"src/Features/Trash/UI/TrashFeature.cpp", "\"Shell/Services/Terminal.h\"", std::nullopt},
        {"tests/Features/Trash/TrashEmptierTest.cpp", "\"Shell/Services/Terminal.h\"", std::nullopt},
        {"src/Features/Trash/TrashEmptier.cpp", "\"Shell/Services/TextPasting.h\"", Rule::unnamedService},
        {"tests/Features/Trash/TrashEmptierTest.cpp", "\"Shell/Services/TextPasting.h\"", Rule::unnamedService},
        // No README: no service at all; the directory itself is no service.
        {"src/Features/Clipboard/ClipboardStore.cpp", "\"Shell/Services/Terminal.h\"", Rule::unnamedService},
        {"src/Features/Clipboard/ClipboardStore.cpp", "\"Shell/Services/ServiceDirectory.h\"", std::nullopt},
        // The rest of the shell, and layers that are no feature, are free to include.
        {"src/Features/Clipboard/ClipboardStore.cpp", "\"Shell/Palette/TypedAnswer.h\"", std::nullopt},
        {"src/Shell/Hub/HubRegistry.cpp", "\"Shell/Services/TextPasting.h\"", std::nullopt},
        {"src/App/FeatureList.cpp", "\"Shell/Services/TextPasting.h\"", std::nullopt},
    });
}

TEST(IncludeRules, AFeatureNeverIncludesTheWidgetsOfAnother)
{
    expectCases({
        // Named on the Disks README's "Uses:" line, and still refused.
        {"src/Features/Disks/UI/DiskSection.cpp", "\"Features/Network/UI/NetworkSection.h\"", Rule::otherFeatureUI},
        {"tests/Features/Disks/UI/DiskSectionTest.cpp", "\"Features/Network/UI/NetworkSection.h\"",
         Rule::otherFeatureUI},
        {"src/Features/Disks/UI/DiskSection.cpp", "\"Features/Disks/UI/DiskRow.h\"", std::nullopt},
        {"src/Features/Disks/UI/DiskSection.cpp", "\"Features/Trash/TrashService.h\"", std::nullopt},
        {"src/App/FeatureList.cpp", "\"Features/Network/UI/NetworkSection.h\"", std::nullopt},
    });
}

TEST(IncludeRules, FeaturesNeverUseEachOtherInACircle)
{
    const IncludeRules rules(readSmallTree);
    struct Circle {
        const char* what;
        QMap<QString, QStringList> includes;
        QStringList sentences;
    };
    const QList<Circle> circles{
        {"each names the other on its Uses: line",
         {{"src/Features/Trash/TrashEmptier.cpp", {"\"Features/Disks/DiskService.h\""}},
          {"src/Features/Disks/UI/DiskSection.cpp", {"\"Features/Trash/TrashService.h\"", "<QWidget>"}}},
         {"src/Features/Disks/UI/DiskSection.cpp includes \"Features/Trash/TrashService.h\": features use each other "
          "in a circle, Features/Disks \u2192 Features/Trash \u2192 Features/Disks; a feature never uses one that uses "
          "it back."}},
        {"through a third feature, closed by a test",
         {{"src/Features/Network/NetworkMonitor.cpp", {"\"Features/Trash/TrashService.h\""}},
          {"src/Features/Trash/TrashEmptier.cpp", {"\"Features/Disks/DiskService.h\""}},
          {"tests/Features/Disks/DiskServiceTest.cpp", {"\"Features/Network/NetworkMonitor.h\""}}},
         {"tests/Features/Disks/DiskServiceTest.cpp includes \"Features/Network/NetworkMonitor.h\": features use each "
          "other in a circle, Features/Disks \u2192 Features/Network \u2192 Features/Trash \u2192 Features/Disks; a "
          "feature never uses one that uses it back."}},
        {"one way only, beside its own headers and the app's",
         {{"src/Features/Trash/TrashEmptier.cpp", {"\"Features/Disks/DiskService.h\"", "\"Features/Trash/TrashContents.h\""}},
          {"src/Features/Disks/DiskService.cpp", {"\"Features/Disks/UI/DiskSection.h\"", "\"Base/Log/Log.h\""}},
          {"src/App/FeatureList.cpp", {"\"Features/Trash/TrashFeature.h\"", "\"Features/Disks/DiskFeature.h\""}}},
         {}},
    };
    for (const Circle& circle : circles) {
        QStringList sentences;
        for (const auto& violation : rules.featureCycles(circle.includes)) {
            EXPECT_EQ(violation.rule, Rule::featureCycle);
            sentences.append(violation.sentence());
        }
        EXPECT_EQ(sentences, circle.sentences) << circle.what;
    }
}

TEST(IncludeRules, ServicesAreReadAsWrittenAndCommentsAreSkipped)
{
    using Use = IncludeRules::ServiceUse;
    const QString text = QStringLiteral("std::optional<Shell::ServiceRef<Shell::TextPasting>> m_paster;\n"
                                        "context.services.provide<Shell::Terminal>(*m_terminal);\n"
                                        "// Shell::ServiceRef<Shell::Clock> is asked later.\n"
                                        "const QString note = \"find<Shell::Clock>\";\n"
                                        "services.find< Ports::PortReader >();\n"
                                        "template <typename Interface> class ServiceRef {\n");
    EXPECT_EQ(IncludeRules::servicesIn(text),
              (QList<Use>{{Use::Kind::asks, "Shell::TextPasting", "ServiceRef<Shell::TextPasting>"},
                          {Use::Kind::provides, "Shell::Terminal", "provide<Shell::Terminal>"},
                          {Use::Kind::asks, "Ports::PortReader", "find<Ports::PortReader>"}}));
}

TEST(IncludeRules, TheDirectoryTakesOnlyTheInterfacesOfShellServicesThatTheReadmeNames)
{
    const IncludeRules rules(readSmallTree);
    struct Row {
        const char* file;
        const char* text;
        std::optional<Rule> broken;
    };
    const QList<Row> rows{
        {"src/Features/Trash/UI/TrashFeature.cpp", "context.services.provide<Shell::Terminal>(m_terminal);", std::nullopt},
        {"src/Features/Trash/TrashEmptier.cpp", "Shell::ServiceRef<Shell::Terminal> m_terminal;", std::nullopt},
        {"src/Features/Trash/TrashEmptier.cpp", "Shell::ServiceRef<::Shell::Terminal> m_terminal;", std::nullopt},
        // Another feature's own classes, however they are written.
        {"src/Features/Trash/TrashEmptier.cpp", "Shell::ServiceRef<Disks::DiskService>(services)", Rule::serviceType},
        {"src/Features/Disks/DisksFeature.cpp", "services.provide<DiskService>(*m_service);", Rule::serviceType},
        {"src/Features/Disks/DisksFeature.cpp", "services.find<Shell::Clock>();", Rule::serviceType},
        {"src/Features/Disks/DisksFeature.cpp", "services.find<Shell::ServiceDirectory>();", Rule::serviceType},
        // An interface of Shell/Services that the README does not name.
        {"src/Features/Trash/TrashEmptier.cpp", "Shell::ServiceRef<Shell::TextPasting> m_paster;", Rule::unnamedService},
        // Outside the features, and in tests, the directory is not asked for a feature.
        {"src/App/FeatureList.cpp", "services.find<Disks::DiskService>();", std::nullopt},
        {"tests/Shell/Services/ServiceDirectoryTest.cpp", "directory.provide<Greeter>(greeter);", std::nullopt},
    };
    for (const Row& row : rows) {
        const auto found = rules.serviceViolations(row.file, IncludeRules::servicesIn(QString::fromUtf8(row.text)));
        const auto broken = found.isEmpty() ? std::nullopt : std::optional(found.first().rule);
        EXPECT_LE(found.size(), 1);
        EXPECT_EQ(broken, row.broken) << row.file << ": " << row.text
                                      << (found.isEmpty() ? "" : ": " + found.first().reason.toStdString());
    }
    EXPECT_EQ(rules.serviceViolations("src/Features/Disks/DisksFeature.cpp",
                                      IncludeRules::servicesIn("services.provide<DiskService>(*m_service);"))
                  .first()
                  .sentence(),
              "src/Features/Disks/DisksFeature.cpp provides provide<DiskService>: the service directory takes only the "
              "interfaces of src/Shell/Services, written Shell::<Name>; a feature lends no class of its own.");
}

TEST(IncludeRules, ACircleThroughAServiceIsAPartnershipListedUseByUse)
{
    // Disks includes a header of Trash; Trash asks for the terminal Disks provides.
    const QMap<QString, QStringList> includes{
        {"src/Features/Disks/DiskService.cpp", {"\"Features/Trash/TrashService.h\""}},
        {"src/Features/Trash/TrashEmptier.cpp", {"\"Shell/Services/Terminal.h\""}},
    };
    const QMap<QString, QList<IncludeRules::ServiceUse>> services{
        {"src/Features/Disks/UI/DisksFeature.cpp", IncludeRules::servicesIn("services.provide<Shell::Terminal>(t);")},
        {"src/Features/Trash/TrashEmptier.cpp", IncludeRules::servicesIn("Shell::ServiceRef<Shell::Terminal> m_terminal;")},
        // A test's stand-in provides nothing.
        {"tests/Features/Network/NetworkMonitorTest.cpp", IncludeRules::servicesIn("services.provide<Shell::Terminal>(t);")},
        {"src/Features/Network/NetworkMonitor.cpp", IncludeRules::servicesIn("Shell::ServiceRef<Shell::Terminal> m_terminal;")},
    };
    struct Listing {
        const char* what;
        QString partnerships;
        QStringList sentences;
    };
    const QString both = QStringLiteral("## Partnerships\n\n- Disks \u2192 Trash: includes\n"
                                        "- Trash \u2192 Disks: `Terminal` (the emptier's command line)\n\n## Next\n");
    const QString trashUse =
        QStringLiteral("src/Features/Trash/TrashEmptier.cpp asks for ServiceRef<Shell::Terminal>: features use each "
                       "other in a circle through a service, Features/Trash \u2192 Features/Disks \u2192 Features/Trash; "
                       "such a circle is a partnership, each use listed in docs/features.md (\"- Trash \u2192 Disks: "
                       "Terminal\"), or it is not made.");
    const QString disksUse =
        QStringLiteral("src/Features/Disks/DiskService.cpp includes \"Features/Trash/TrashService.h\": features use "
                       "each other in a circle through a service, Features/Disks \u2192 Features/Trash \u2192 "
                       "Features/Disks; such a circle is a partnership, each use listed in docs/features.md (\"- Disks "
                       "\u2192 Trash: includes\"), or it is not made.");
    const QList<Listing> listings{
        {"listed use by use", both, {}},
        {"nothing listed", QString(), {disksUse, trashUse}},
        {"one use listed", QStringLiteral("## Partnerships\n\n- Disks \u2192 Trash: includes\n"), {trashUse}},
        {"listed under another heading",
         QStringLiteral("## Other\n\n- Disks \u2192 Trash: includes\n- Trash \u2192 Disks: Terminal\n"),
         {disksUse, trashUse}},
        {"a line more than the circles hold",
         QStringLiteral("## Partnerships\n\n- Disks \u2192 Trash: includes\n- Network \u2192 Disks: `Terminal`\n"
                        "- Trash \u2192 Disks: `Terminal`\n"),
         {"docs/features.md lists \"Network \u2192 Disks: Terminal\": no circle of features through a service holds "
          "that use now; the line goes."}},
    };
    for (const Listing& listing : listings) {
        const IncludeRules rules([&listing](const QString& path) -> std::optional<QString> {
            return path == QLatin1StringView("docs/features.md") ? std::optional(listing.partnerships) : readSmallTree(path);
        });
        QStringList sentences;
        for (const auto& violation : rules.serviceCycles(includes, services))
            sentences.append(violation.sentence());
        EXPECT_EQ(sentences, listing.sentences) << listing.what;
    }
}

TEST(IncludeRules, CirclesOfIncludesAloneAreLeftToTheirOwnRule)
{
    const IncludeRules rules([](const QString& path) -> std::optional<QString> {
        return path == QLatin1StringView("docs/features.md")
                   ? std::optional(QStringLiteral("## Partnerships\n\n- Disks \u2192 Trash: includes\n"))
                   : readSmallTree(path);
    });
    const QMap<QString, QStringList> includes{
        {"src/Features/Disks/DiskService.cpp", {"\"Features/Trash/TrashService.h\""}},
        {"src/Features/Trash/TrashEmptier.cpp", {"\"Features/Disks/DiskService.h\""}},
    };
    const auto found = rules.serviceCycles(includes, {});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().rule, Rule::partnership);
    EXPECT_EQ(rules.featureCycles(includes).size(), 1);
}

TEST(IncludeRules, WidgetsAndTheTestFrameworkStayOutOfLogic)
{
    expectCases({
        {"src/Core/Settings/Defaults.cpp", "<QWidget>", Rule::widgets},
        // A Linux backend whose facility is a widget builds it in its source only.
        {"src/Platform/Desktop/TrayStatusItem.cpp", "<QSystemTrayIcon>", std::nullopt},
        {"src/Platform/Desktop/TrayStatusItem.h", "<QSystemTrayIcon>", Rule::widgets},
        {"src/Platform/Desktop/StatusItem.cpp", "<QSystemTrayIcon>", Rule::widgets},
        {"src/Platform/Desktop/DesktopChooser.cpp", "<QWidget>", Rule::widgets},
        {"tests/Platform/Desktop/TrayStatusItemTest.cpp", "<QSystemTrayIcon>", Rule::widgets},
        {"src/Shell/StatusMenu/StatusMenuModel.h", "<QtWidgets/QMenu>", Rule::widgets},
        {"src/Features/Trash/TrashEmptier.cpp", "<QLabel>", Rule::widgets},
        {"tests/Core/Settings/DefaultsTest.cpp", "<QApplication>", Rule::widgets},
        {"src/Core/Settings/Defaults.cpp", "<QAction>", std::nullopt},
        {"src/Core/Settings/Defaults.cpp", "<QGuiApplication>", std::nullopt},
        {"src/UI/Kit/Symbols.cpp", "<QWidget>", std::nullopt},
        {"src/Features/Trash/UI/EmptyTrashConfirmation.h", "<QDialog>", std::nullopt},
        {"src/App/AppDelegate.cpp", "<QApplication>", std::nullopt},
        {"tests/UI/Kit/SymbolsTest.cpp", "<QApplication>", std::nullopt},
        {"src/Core/Settings/Defaults.h", "<gtest/gtest.h>", Rule::testFramework},
        {"src/Features/Trash/TrashEmptier.h", "<gmock/gmock.h>", Rule::testFramework},
        {"tests/Core/InputTap/RecordingConsumer.h", "<gtest/gtest.h>", std::nullopt},
    });
}

TEST(IncludeRules, OnlyTheEntryPointAndTestsNameABackend)
{
    expectCases({
        {"src/Core/Settings/Defaults.cpp", "\"Platform/Settings/Fake/FakeUserDefaults.h\"", Rule::fakeBackend},
        {"src/main.cpp", "\"Platform/Fake/FakeBackends.h\"", Rule::fakeBackend},
        {"src/Platform/Fake/FakeBackends.cpp", "\"Platform/Settings/Fake/FakeUserDefaults.h\"", std::nullopt},
        {"tests/Core/Settings/DefaultsTest.cpp", "\"Platform/Settings/Fake/FakeUserDefaults.h\"", std::nullopt},
        {"src/Core/Settings/Defaults.cpp", "\"Platform/Settings/UserDefaults.h\"", std::nullopt},
        {"src/Core/Settings/Defaults.cpp", "\"Platform/Settings/FileUserDefaults.h\"", Rule::linuxBackend},
        {"src/UI/Kit/Symbols.cpp", "\"Platform/Input/X11Keys.h\"", Rule::linuxBackend},
        {"src/main.cpp", "\"Platform/Settings/FileUserDefaults.h\"", std::nullopt},
        {"src/Platform/LinuxBackends.cpp", "\"Platform/Settings/FileUserDefaults.h\"", std::nullopt},
        {"tests/Core/Settings/DefaultsTest.cpp", "\"Platform/Settings/FileUserDefaults.h\"", std::nullopt},
    });
}

TEST(IncludeRules, TestsAreHeldToTheLayerTheyMirror)
{
    expectCases({
        {"tests/Core/Settings/DefaultsTest.cpp", "\"UI/Kit/Symbols.h\"", Rule::layer},
        {"tests/Platform/Settings/FileUserDefaultsTest.cpp", "\"Core/Settings/Defaults.h\"", Rule::layer},
        {"tests/Features/Trash/TrashEmptierTest.cpp", "\"Features/Trash/UI/EmptyTrashConfirmation.h\"", Rule::layer},
        {"tests/Features/Trash/UI/EmptyTrashConfirmationTest.cpp", "\"UI/Kit/Symbols.h\"", std::nullopt},
        {"tests/Core/InputTap/InputPipelineTest.cpp", "\"RecordingConsumer.h\"", std::nullopt},
        {"tests/Base/Files/DirectorySizerTest.cpp", "\"Support/TemporaryHome.h\"", std::nullopt},
        {"tests/Base/Log/LogTest.cpp", "\"Platform/Fake/FakeBackends.h\"", std::nullopt},
        {"tests/Base/Log/LogTest.cpp", "\"Platform/Settings/FileUserDefaults.h\"", Rule::layer},
        {"tests/Support/TestMain.cpp", "\"App/AppDelegate.h\"", std::nullopt},
    });
}

TEST(IncludeRules, AViolationNamesTheFileTheIncludeAndTheRuleInOneSentence)
{
    const IncludeRules rules(readSmallTree);
    const auto sentences = [&](const char* file, const char* include) {
        QStringList found;
        for (const auto& violation : rules.violations(QString::fromUtf8(file), {QString::fromUtf8(include)}))
            found.append(violation.sentence());
        return found;
    };
    EXPECT_EQ(sentences("tests/Core/Settings/DefaultsTest.cpp", "\"UI/Kit/Symbols.h\""),
              QStringList{"tests/Core/Settings/DefaultsTest.cpp includes \"UI/Kit/Symbols.h\": "
                          "Core includes only Core, Platform and Base."});
    EXPECT_EQ(sentences("src/Features/Trash/UI/EmptyTrashConfirmation.cpp", "\"App/AppDelegate.h\""),
              QStringList{"src/Features/Trash/UI/EmptyTrashConfirmation.cpp includes \"App/AppDelegate.h\": "
                          "Features/Trash/UI includes only Features/Trash/UI, UI, Features/Trash, Shell, Core, "
                          "Platform and Base."});
    EXPECT_EQ(sentences("src/Features/Trash/TrashEmptier.cpp", "\"Features/Disks/DiskScanner.h\""),
              QStringList{"src/Features/Trash/TrashEmptier.cpp includes \"Features/Disks/DiskScanner.h\": "
                          "Features/Trash uses another feature only through the service headers named on the "
                          "\"Uses:\" line of src/Features/Trash/README.md."});
}

TEST(IncludeRules, TheWholeTreeKeepsTheRules)
{
    const QDir root(sourceRoot());
    ASSERT_TRUE(root.exists(QStringLiteral("src/main.cpp"))) << sourceRoot().toStdString();
    const IncludeRules rules([&root](const QString& path) -> std::optional<QString> {
        QFile file(root.filePath(path));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(file.readAll());
    });

    QStringList files;
    for (const char* folder : {"src", "tests"}) {
        QDirIterator found(root.filePath(QString::fromUtf8(folder)), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext())
            files.append(root.relativeFilePath(found.next()));
    }
    files.sort();
    ASSERT_TRUE(files.contains(QStringLiteral("src/main.cpp")));

    QStringList broken;
    QMap<QString, QStringList> includes;
    QMap<QString, QList<IncludeRules::ServiceUse>> services;
    for (const QString& path : std::as_const(files)) {
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        includes.insert(path, IncludeRules::includesIn(text));
        services.insert(path, IncludeRules::servicesIn(text));
        for (const auto& violation : rules.violations(path, includes.value(path)) + rules.serviceViolations(path, services.value(path)))
            broken.append(violation.sentence());
    }
    for (const auto& violation : rules.featureCycles(includes) + rules.serviceCycles(includes, services))
        broken.append(violation.sentence());
    EXPECT_TRUE(broken.isEmpty()) << "Includes that break the layering (" << broken.size() << "):\n"
                                  << broken.join(u'\n').toStdString();
}
