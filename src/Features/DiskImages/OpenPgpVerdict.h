#pragma once

#include <QByteArrayView>
#include <QString>

namespace Features::DiskImages {

// What gpgv said of one detached signature, read from its status lines.
struct OpenPgpVerdict {
    // `mismatch`: made by the key but over other bytes; `refused`: anything
    // else that is not a good signature.
    enum class Kind { good, mismatch, refused };

    Kind kind = Kind::refused;
    QString userId; // good: the signer's user id as the key gives it
    QString reason; // otherwise: why, as a phrase

    static OpenPgpVerdict refusal(QString reason) { return {Kind::refused, {}, std::move(reason)}; }

    // Good only when gpgv ended well and every signature it found is good;
    // a user id is shown without control characters, at most 200 of them.
    static OpenPgpVerdict fromStatus(QByteArrayView statusLines, int exitStatus);

    bool operator==(const OpenPgpVerdict&) const = default;
};

} // namespace Features::DiskImages
