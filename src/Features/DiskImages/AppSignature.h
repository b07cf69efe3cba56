#pragma once

#include <QString>

#include <optional>

namespace Features::DiskImages {

// The verdict on an app's signature. Nothing on this system proves who
// signed an AppImage, so a readable one is `unsigned` and never `signed`.
struct AppSignature {
    enum class Kind { signedBy, invalid, notSigned };

    Kind kind = Kind::notSigned;
    std::optional<QString> signer; // signedBy: the signer's name, when known
    QString reason; // invalid: why

    static AppSignature unsignedApp() { return {}; }
    static AppSignature invalidApp(QString reason) { return {Kind::invalid, std::nullopt, std::move(reason)}; }

    // `unsigned` for a file that reads as an AppImage; `invalid("unreadable")` otherwise.
    static AppSignature check(const QString& path);

    bool operator==(const AppSignature&) const = default;
};

} // namespace Features::DiskImages
