#include "Features/Clipboard/TransformPaletteSource.h"
#include "Features/Input/UI/InputFeature.h"
#include "Features/Network/AddressAnswerSource.h"
#include "Features/NetworkInspector/InspectorPaletteSource.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Rows/Typed/EmojiHintSource.h"
#include "Features/Palette/Rows/StandInTerminal.h"
#include "Features/Palette/Rows/Commands/TerminalCommandSource.h"
#include "Features/Palette/UI/CommandPaletteView.h"
#include "Features/Ports/ListeningPortCache.h"
#include "Features/Ports/PortCommandSource.h"
#include "Features/Servers/UI/ShareCommandSource.h"
#include "Features/Sound/VolumeCommandSource.h"
#include "Features/Uninstaller/UninstallCommandSource.h"
#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/ContributedRows.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Support/PaletteShot.h"

#include <QImage>

#include <gtest/gtest.h>

using Features::Palette::CommandPaletteView;
using Features::Ports::ListeningPort;

namespace {

// The home and the installed features come before the palette.
struct TypedCommandHome {
    TemporaryHome home;
    FeatureTestContext features;
};

// The typed system commands and the transform, inspector and tool families
// in the palette's own view, each source a feature brings fed from a fake.
class TypedCommandView : public testing::Test, protected TypedCommandHome, protected PaletteShot {
protected:
    Features::Palette::ActionCatalogue catalogue;

    Features::Palette::StandInTerminal standInTerminal;
    Shell::ServiceDirectory services;
    Features::Palette::TerminalCommandSource terminal{[this] {
        services.provide<Shell::Terminal>(standInTerminal);
        services.seal();
        return Shell::ServiceRef<Shell::Terminal>(services);
    }()};
    Features::Palette::EmojiHintSource emojiHint;
    Features::Network::AddressAnswerSource address{{
        .details = [] {
            return Features::Network::NetworkDetails{.interface = QStringLiteral("wlp2s0"),
                                                     .localIP = QStringLiteral("192.168.1.24"),
                                                     .gateway = {}, .dnsServers = {}, .wifi = {}};
        },
        .probeAddress = [] { return QStringLiteral("1.1.1.1"); },
        .lookUpPublicIP = {}, .copy = {}, .overlay = {}, .failure = {}, .elapsed = {},
    }};
    QList<ListeningPort> listening{
        {.port = 3000, .pid = 4312, .processName = QStringLiteral("node"), .service = QStringLiteral("Next.js"),
         .isOwnedByUser = true},
        {.port = 3000, .pid = 4388, .processName = QStringLiteral("node"), .isOwnedByUser = true},
        {.port = 5432, .pid = 912, .processName = QStringLiteral("postgres"), .service = QStringLiteral("PostgreSQL")},
    };
    Features::Ports::ListeningPortCache cache{[this] { return listening; }};
    Features::Ports::PortCommandSource ports{{.ports = cache, .stop = {}, .ownPid = 1}};
    Features::Servers::ShareCommandSource shares{{
        .active = [] { return QList<Features::Servers::PortShare>{}; },
        .refusal = [](int) { return std::optional<Features::Servers::ShareRefusal>{}; },
        .relayName = [](Features::Servers::ShareProvider) { return QString(); },
        .listening = [this] { return cache.ports(); },
        .stop = {}, .confirm = {},
    }};
    Features::Uninstaller::UninstallCommandSource uninstall{{
        .apps = [] {
            return QList<Core::LaunchableApp>{
                {QStringLiteral("Disk Usage Analyzer"), QStringLiteral("org.gnome.baobab"),
                 QUrl::fromLocalFile(QStringLiteral("/usr/share/applications/org.gnome.baobab.desktop"))},
                {QStringLiteral("Discord"), QStringLiteral("discord"),
                 QUrl::fromLocalFile(QStringLiteral("/home/sam/.local/share/applications/discord.desktop"))},
            };
        },
        .isSystemOwned = [](const Core::LaunchableApp& app) {
            return Features::Uninstaller::UninstallCommandSource::isSystemEntry(app.url.toLocalFile());
        },
        .review = {},
    }};
    Platform::Fake::FakeAudioOutputDevices outputs;
    Features::Sound::VolumeCommandSource volume{outputs};

    void SetUp() override
    {
        outputs.devices = {{.id = 2, .name = QStringLiteral("Built-in Audio Analogue Stereo"), .uid = QStringLiteral("a")}};
        outputs.defaultDevice = 2;
        outputs.settable = {2};
        catalogue.add(Shell::PaletteSlot::typedTerminalCommand, terminal);
        catalogue.add(Shell::PaletteSlot::typedAddressPortShareOrUninstall, emojiHint);
        catalogue.add(Shell::PaletteSlot::typedAddressPortShareOrUninstall, address);
        for (Shell::PaletteSource* source : std::initializer_list<Shell::PaletteSource*>{&volume, &ports, &shares, &uninstall})
            catalogue.add(Shell::PaletteSlot::typedSystemCommand, *source);
        catalogue.install(model);
        QList<Shell::Action> families = Features::Clipboard::TransformPaletteSource::rows([](const auto&) {});
        families += Features::NetworkInspector::InspectorPaletteSource::rows({
            .isRunning = [] { return true; }, .isCapturing = [] { return true; },
            .address = [] { return QStringLiteral("127.0.0.1:8888"); },
            .start = {}, .stop = {}, .setCapturing = {},
        });
        // The tools family's keyboard row, as the input feature brings it.
        features.install<Features::Input::InputFeature>(features.fakes(), features.core(), features.defaults());
        families += contributedRows(features.contributions(), Shell::PaletteSlot::tools);
        model.reload(families);
    }

};

} // namespace

TEST_F(TypedCommandView, ShowsEachTypedCommandAndFamilyForScreenshots)
{
    const struct {
        const char* query;
        const char* name;
        QStringList firstIDs;
    } cases[] = {
        {"> ls -la ~/Projects", "terminal", {"command.terminal"}},
        {"my ip", "address", {"network.localIP", "network.publicIP"}},
        {"port 3000", "port", {"command.port.0", "command.port.1"}},
        {"share 5432", "share", {"command.share"}},
        {"uninstall dis", "uninstall", {"command.uninstall.0", "command.uninstall.1"}},
        {"volume 40", "volume", {"command.volume"}},
        {"emoji", "emoji-hint", {"emoji.hint"}},
        {"snake case", "transforms", {"clipboard.transform.snakeCase"}},
        {"proxy", "inspector", {"inspector.toggle", "inspector.pause"}},
        {"clean keyboard", "tools", {"keyboard.clean"}},
    };
    for (const auto& c : cases) {
        model.setQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(listedIDs().mid(0, c.firstIDs.size()), c.firstIDs) << c.query;
        EXPECT_FALSE(shoot(QString::fromUtf8(c.name)).isNull());
    }
}
