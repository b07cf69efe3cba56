// The Homebrew page's read: brew's installed-packages report of 3,000
// formulae and its outdated report parsed into packages, beside jq pulling
// the same eight fields out of the same two files.
#include "Features/Homebrew/HomebrewBridge.h"
#include "Support/PairedRuns.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int formulaCount = 3000;
constexpr int outdatedCount = 300;

// As brew prints a formula: the eight fields read here among many others.
QByteArray homebrewReportFormula(int index)
{
    const QByteArray name = "formula-" + QByteArray::number(index);
    return R"({"name":")" + name + R"(","full_name":")" + name + R"(","tap":"homebrew/core","oldnames":[],"aliases":[],"versioned_formulae":[],
"desc":"A tool that does thing number )" + QByteArray::number(index) + R"( for people who need it","license":"MIT",
"homepage":"https://example.org/)" + name + R"(","versions":{"stable":"1.)" + QByteArray::number(index % 50) + R"(.0","head":"HEAD","bottle":true},
"urls":{"stable":{"url":"https://example.org/)" + name + R"(-1.0.tar.gz","tag":null,"revision":null,"using":null,"checksum":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"}},
"revision":0,"version_scheme":0,"bottle":{"stable":{"rebuild":0,"root_url":"https://ghcr.io/v2/homebrew/core","files":{"x86_64_linux":{"cellar":"/home/linuxbrew/.linuxbrew/Cellar","url":"https://ghcr.io/v2/homebrew/core/x/blobs/sha256:0123","sha256":"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"}}}},
"keg_only":false,"options":[],"build_dependencies":["pkgconf"],"dependencies":["openssl@3","zlib"],"test_dependencies":[],"recommended_dependencies":[],"optional_dependencies":[],
"uses_from_macos":[],"requirements":[],"conflicts_with":[],"caveats":null,
"installed":[{"version":"1.)" + QByteArray::number(index % 50) + R"(.0","used_options":[],"built_as_bottle":true,"poured_from_bottle":true,"time":1700000000,"runtime_dependencies":[{"full_name":"zlib","version":"1.3","declared_directly":true}],"installed_as_dependency":false,"installed_on_request":true}],
"linked_keg":"1.0","pinned":)" + (index % 97 == 0 ? "true" : "false") + R"(,"outdated":false,"deprecated":false,"disabled":false,"service":null,"tap_git_head":"abc","ruby_source_path":"Formula/x.rb"})";
}

struct HomebrewReportFixture {
    QTemporaryDir folder;
    QString info = folder.filePath(QStringLiteral("info.json"));
    QString outdated = folder.filePath(QStringLiteral("outdated.json"));
    QByteArray infoBytes;
    QByteArray outdatedBytes;

    HomebrewReportFixture()
    {
        infoBytes = R"({"formulae":[)";
        for (int index = 0; index < formulaCount; ++index)
            infoBytes += (index ? "," : "") + homebrewReportFormula(index);
        infoBytes += R"(],"casks":[]})";
        outdatedBytes = R"({"formulae":[)";
        for (int index = 0; index < outdatedCount; ++index)
            outdatedBytes += QByteArray(index ? "," : "") + R"({"name":"formula-)" + QByteArray::number(index * 10)
                + R"(","installed_versions":["1.0"],"current_version":"2.0","pinned":false,"pinned_version":null})";
        outdatedBytes += R"(],"casks":[]})";
        for (const auto& [path, bytes] : {std::pair{info, infoBytes}, std::pair{outdated, outdatedBytes}}) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        }
    }
};

void HomebrewReportParse(benchmark::State& state)
{
    HomebrewReportFixture fixture;
    using Features::Homebrew::HomebrewBridge;
    qsizetype packages = 0;
    const auto ours = [&] {
        return Bench::timeInProcess([&] {
            // As the bridge reads them: the text decoded, then parsed.
            const QByteArray info = QString::fromUtf8(fixture.infoBytes).toUtf8();
            const QByteArray outdated = QString::fromUtf8(fixture.outdatedBytes).toUtf8();
            packages = HomebrewBridge::parseInstalled(info, HomebrewBridge::parseOutdated(outdated))->size();
        });
    };
    const QString filter = QStringLiteral(
        "[.formulae[]? | {name, desc, homepage, installed: [.installed[]?.version], pinned}], "
        "[.casks[]? | {token, desc, homepage, installed, artifacts}], "
        "[(.formulae[]?, .casks[]?) | {name, current_version}]");
    const auto jq = [&] {
        return Bench::timeProgram(QStringLiteral("/usr/bin/jq"), {QStringLiteral("-c"), filter, fixture.info, fixture.outdated});
    };
    ours();
    jq();
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs = Bench::runPairs(ours, jq);
    state.counters["packages"] = double(packages);
    Bench::reportPairs("brew reports of 3,000 formulae parsed into packages", "jq", pairs, {0.5, std::nullopt, "wall <= 0.5x jq"},
        Bench::cacheState(false));
}
BENCHMARK(HomebrewReportParse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
