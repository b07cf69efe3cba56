#pragma once

#include <memory>

namespace Platform {

class ApplicationsBackends;
class AudioBackends;
class CameraBackends;
class CaptureBackends;
class ClipboardBackends;
class ContactsBackends;
class DesktopBackends;
class DevicesBackends;
class DisplaysBackends;
class HardwareBackends;
class InputBackends;
class NetworkBackends;
class PermissionsBackends;
class RandomBackends;
class SearchBackends;
class SettingsBackends;
class StorageBackends;
class SystemBackends;
class TextBackends;

// The one place where the platform backends are chosen: the application
// installs the Linux backends at start, tests install the fakes. One
// accessor per domain; each domain names its own facilities.
class Backends {
public:
    virtual ~Backends() = default;

    virtual ApplicationsBackends& applications() = 0;
    virtual AudioBackends& audio() = 0;
    virtual CameraBackends& camera() = 0;
    virtual CaptureBackends& capture() = 0;
    virtual ClipboardBackends& clipboard() = 0;
    virtual ContactsBackends& contacts() = 0;
    virtual DesktopBackends& desktop() = 0;
    virtual DevicesBackends& devices() = 0;
    virtual DisplaysBackends& displays() = 0;
    virtual HardwareBackends& hardware() = 0;
    virtual InputBackends& input() = 0;
    virtual NetworkBackends& network() = 0;
    virtual PermissionsBackends& permissions() = 0;
    virtual RandomBackends& random() = 0;
    virtual SearchBackends& search() = 0;
    virtual SettingsBackends& settings() = 0;
    virtual StorageBackends& storage() = 0;
    virtual SystemBackends& system() = 0;
    virtual TextBackends& text() = 0;

    static Backends& current();
    static bool isInstalled();
    static void install(std::unique_ptr<Backends> backends);
};

} // namespace Platform
