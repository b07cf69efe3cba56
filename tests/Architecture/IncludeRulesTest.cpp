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
        {"src/Features/Trash/TrashEmptier.cpp", "\"Shell/Services/Paster.h\"", Rule::unnamedService},
        {"tests/Features/Trash/TrashEmptierTest.cpp", "\"Shell/Services/Paster.h\"", Rule::unnamedService},
        // No README: no service at all; the directory itself is no service.
        {"src/Features/Clipboard/ClipboardStore.cpp", "\"Shell/Services/Terminal.h\"", Rule::unnamedService},
        {"src/Features/Clipboard/ClipboardStore.cpp", "\"Shell/Services/ServiceDirectory.h\"", std::nullopt},
        // The rest of the shell, and layers that are no feature, are free to include.
        {"src/Features/Clipboard/ClipboardStore.cpp", "\"Shell/Palette/TypedAnswer.h\"", std::nullopt},
        {"src/Shell/Hub/HubRegistry.cpp", "\"Shell/Services/Paster.h\"", std::nullopt},
        {"src/App/FeatureList.cpp", "\"Shell/Services/Paster.h\"", std::nullopt},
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
    for (const QString& path : std::as_const(files)) {
        QFile file(root.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        includes.insert(path, IncludeRules::includesIn(QString::fromUtf8(file.readAll())));
        for (const auto& violation : rules.violations(path, includes.value(path)))
            broken.append(violation.sentence());
    }
    for (const auto& violation : rules.featureCycles(includes))
        broken.append(violation.sentence());
    EXPECT_TRUE(broken.isEmpty()) << "Includes that break the layering (" << broken.size() << "):\n"
                                  << broken.join(u'\n').toStdString();
}
