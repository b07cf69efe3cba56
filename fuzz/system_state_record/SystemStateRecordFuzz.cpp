#include "FuzzTarget.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Core/Wallpaper/WallpaperService.h"
#include "Features/Input/Mouse/MouseAcceleration.h"
#include "Features/Clipboard/SpareKeyRecord.h"
#include "Features/Input/Mouse/TouchpadMiddleClick.h"
#include "Features/Sound/StreamVolumes.h"
#include "Platform/Audio/SoundServer.h"
#include "Platform/Desktop/Wallpaper/WallpaperBackend.h"
#include "Platform/Input/Pointer/PointerAcceleration.h"
#include "Platform/Input/Pointer/TouchpadClickMethod.h"
#include "Platform/Input/Tap/InputTapMaking.h"
#include "Platform/Settings/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// A server with one playing stream of the app the seeds name, on a second
// output, taking every write.
class RecordFuzzServer : public Platform::SoundServer {
public:
    std::optional<Platform::SoundSnapshot> read() override
    {
        Platform::SoundSnapshot snapshot;
        Platform::SoundDevice output;
        output.id = 1;
        output.uid = QStringLiteral("speakers");
        Platform::SoundDevice other = output;
        other.id = 2;
        other.uid = QStringLiteral("headphones");
        snapshot.outputs = {output, other};
        snapshot.defaultOutputUid = output.uid;
        Platform::SoundStream stream;
        stream.index = 3;
        stream.device = 2;
        stream.applicationId = QStringLiteral("org.example.Player");
        stream.applicationName = QStringLiteral("Player");
        stream.channelVolumes = {52000, 52000};
        snapshot.streams = {stream};
        return snapshot;
    }
    bool isConnected() override { return true; }
    bool watch() override { return true; }
    bool setDefaultDevice(Platform::SoundDeviceKind, const QString&) override { return true; }
    bool setDeviceLevel(Platform::SoundDeviceKind, const Platform::SoundDevice&, float) override { return true; }
    bool setDeviceMuted(Platform::SoundDeviceKind, const QString&, bool) override { return true; }
    std::optional<QList<quint32>> setStreamLevel(const Platform::SoundStream& stream, float) override
    {
        return stream.channelVolumes;
    }
    bool moveStream(quint32, const QString&) override { return true; }
    std::optional<QString> alertSoundDevice() override { return std::nullopt; }
    bool setAlertSoundDevice(const QString&) override { return false; }
};

// One touchpad of the seeds' name, taking every method.
class RecordFuzzTouchpad : public Platform::TouchpadClickMethod {
public:
    bool isAvailable() const override { return true; }
    std::vector<QString> places() const override { return {QStringLiteral("Pad")}; }
    std::optional<Method> method(const QString&) const override { return current; }
    bool setMethod(const QString& place, Method method) override
    {
        if (int(method) < int(Method::none) || int(method) > int(Method::deviceDefault))
            __builtin_trap();
        if (place != QStringLiteral("Pad"))
            return false;
        current = method;
        return true;
    }

    Method current = Method::fingers;
};

// One mouse of the seeds' name, taking either value.
class RecordFuzzMouse : public Platform::PointerAcceleration {
public:
    bool isAvailable() const override { return true; }
    std::vector<QString> mice() const override { return {QStringLiteral("Mouse")}; }
    std::optional<int> linearScaling(const QString&) const override { return current; }
    bool setLinearScaling(const QString& mouse, int value) override
    {
        if (value != 0 && value != 1)
            __builtin_trap();
        if (mouse != QStringLiteral("Mouse"))
            return false;
        current = value;
        return true;
    }

    int current = 1;
};

// One screen of the seeds' name, showing the person's picture and taking
// every change; what is put back must be what was recorded for it.
class RecordFuzzDesktop : public Platform::WallpaperBackend {
public:
    Platform::WallpaperScreens screens() const override { return {screen}; }
    bool canSet() const override { return true; }
    std::optional<Platform::DesktopWallpaper> current(const Platform::WallpaperScreen&) override { return shown; }
    int set(const QString& path, const Platform::WallpaperScreens&) override
    {
        shown = {path, false, {}};
        return 0;
    }
    bool putBack(const Platform::DesktopWallpaper& wallpaper, const Platform::WallpaperScreen& on) override
    {
        if (!(on == screen) || wallpaper.isFolder)
            __builtin_trap();
        shown = wallpaper;
        return true;
    }
    void openSettings() override {}

    const Platform::WallpaperScreen screen{QStringLiteral("HDMI-1"), QStringLiteral("A1"), 0};
    Platform::DesktopWallpaper shown{QStringLiteral("/p/own.png"), false, {}};
};

// A keyboard taking every put-back; only X keycodes with a keysym of ours
// may come to it.
class RecordFuzzKeyboard : public Platform::InputTapMaking {
public:
    std::unique_ptr<Platform::EventTap> makeTap(Platform::InputTapLocation, bool, uint64_t,
                                                Platform::EventTapCallback) override
    {
        return nullptr;
    }
    void post(const Platform::SystemInputEvent&) override {}
    bool putBackSpareKeys(const QList<Platform::SpareKeyBinding>& left) override
    {
        for (const Platform::SpareKeyBinding& binding : left)
            if (binding.keycode < 8 || binding.bound.isEmpty() || binding.held.size() > 255)
                __builtin_trap();
        return true;
    }
};

// No settings: what an older build left there is not the file under test.
class NoSettings : public Platform::UserDefaults {
public:
    std::optional<Platform::SettingsValue> object(const QString&) const override { return std::nullopt; }
    void setObject(const QString&, const Platform::SettingsValue&) override {}
    void removeObject(const QString&) override {}
    void flush() override {}
};

} // namespace

// system-state.json: the application's own file, read at the launch after a
// crash, but anything may replace it.
TESSARY_FUZZ_TARGET(SystemStateRecord)
{
    // A fresh folder for each input, so that one input's file set aside
    // neither slows the next nor, a hundred in a second, refuses its writes;
    // in memory where the system has it, as each write of the record is
    // synced to disk.
    const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                   ? QStringLiteral("/dev/shm/tessary-fuzz-XXXXXX")
                                   : QDir::tempPath() + QStringLiteral("/tessary-fuzz-XXXXXX"));
    const QString path = folder.filePath(QStringLiteral("system-state.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(fuzzBytes(data, size));
    file.close();
    Core::SystemStateRecord record(path);
    RecordFuzzServer server;
    Features::Sound::StreamVolumes volumes(server, record);
    Platform::SoundSnapshot snapshot = *server.read();
    (void)volumes.route(snapshot, {});
    (void)volumes.route(snapshot, {{QStringLiteral("Player"), QStringLiteral("speakers")}});
    volumes.release();
    RecordFuzzTouchpad touchpad;
    Features::Input::TouchpadMiddleClick middleClick(touchpad, record);
    middleClick.restore();
    (void)middleClick.apply();
    middleClick.restore();
    RecordFuzzMouse mouse;
    NoSettings settings;
    Core::Defaults defaults(settings);
    Features::Input::MouseAcceleration acceleration(mouse, record, defaults.rules());
    acceleration.restore();
    (void)acceleration.apply();
    acceleration.restore();
    RecordFuzzKeyboard keyboard;
    Features::Clipboard::SpareKeyRecord(keyboard, path).start();
    RecordFuzzDesktop desktop;
    Core::WallpaperService wallpaper(desktop, defaults.rules(), record);
    (void)wallpaper.restore(desktop.screens());
    QFile picture(folder.filePath(QStringLiteral("sea.png")));
    if (picture.open(QIODevice::WriteOnly)) {
        picture.close();
        (void)wallpaper.set(QUrl::fromLocalFile(picture.fileName()), desktop.screens());
        (void)wallpaper.restore(desktop.screens());
        // A wallpaper set is one recorded first, so it is put back.
        if (desktop.shown.path == picture.fileName())
            __builtin_trap();
    }
    return 0;
}
