#pragma once

#include "Base/Process/Subprocess.h"
#include "Features/DiskImages/OpenPgpVerdict.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace Features::DiskImages {

// Checks detached signatures with gpgv against one public key alone: a
// keyring of that key in a private folder, which is also gpgv's home, so
// neither the person's keys nor their trust count. Blocking: run it off the
// GUI thread.
class OpenPgpVerifier {
public:
    // The keyring of `key` (armored or binary) in `folder`, a folder of ours
    // no one else may enter; a refusal when GnuPG is missing or the key
    // cannot be written.
    static std::optional<OpenPgpVerdict> prepare(const QByteArray& key, const QString& folder);

    // gpgv's verdict on `signature` over the bytes `data` writes, handed to
    // it on its standard input as they are made, with the keyring `prepare`
    // made in `folder`: what is checked is never copied to disk.
    static OpenPgpVerdict verify(const QByteArray& signature, const Base::Subprocess::InputFeed& data, const QString& folder);

    static constexpr double timeoutSeconds = 120;
};

} // namespace Features::DiskImages
