#pragma once

#include <QString>

#include <optional>

namespace Features::DiskImages {

// The verdict on an AppImage's signature: the OpenPGP signature its runtime
// carries, checked against the key it carries too. That shows the file is
// unchanged since whoever holds the key signed it; the user id is the name
// the key gives itself.
struct AppSignature {
    enum class Kind { signedBy, invalid, notSigned };

    Kind kind = Kind::notSigned;
    std::optional<QString> signer; // signedBy: the key's user id, when it has one
    QString reason; // invalid: why

    static AppSignature unsignedApp() { return {}; }
    static AppSignature signedApp(std::optional<QString> signer) { return {Kind::signedBy, std::move(signer), {}}; }
    static AppSignature invalidApp(QString reason) { return {Kind::invalid, std::nullopt, std::move(reason)}; }

    // `invalid("unreadable")` for a file that does not read as an AppImage;
    // `unsigned` for one whose signature section is empty or missing;
    // otherwise gpgv's verdict. Blocking (it reads the whole file): call it
    // off the GUI thread. Once `stopped` says so, the file is read no
    // further, gpgv's input ends with it, and the answer is invalid.
    static AppSignature check(const QString& path, const std::function<bool()>& stopped = {});

    static QString stoppedReason();

    bool operator==(const AppSignature&) const = default;
};

} // namespace Features::DiskImages
