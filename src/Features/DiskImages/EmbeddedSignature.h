#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QList>

#include <functional>
#include <optional>

namespace Features::DiskImages {

// What an AppImage's runtime carries to show it is unchanged: a detached
// OpenPGP signature in its ".sha256_sig" section and the public key that
// made it in ".sig_key", each padded with NULs to the section's size. What
// is signed is the whole file with both sections' bytes zeroed, as they were
// when it was signed.
struct EmbeddedSignature {
    struct Span {
        qint64 offset = 0;
        qint64 size = 0;
        bool operator==(const Span&) const = default;
    };

    QByteArray signature; // the padding dropped; empty when nothing was signed
    QByteArray key;
    QList<Span> zeroed; // where the two sections lie in the file

    // From the runtime's ELF, the head of the file; nothing when it has no
    // signature section.
    static std::optional<EmbeddedSignature> read(QByteArrayView elf);

    bool isSigned() const { return !signature.isEmpty(); }

    // Hands `file` on in chunks from its start, the sections' bytes zeroed;
    // false when it could not be read to its end or `take` refused a chunk.
    bool streamSigned(QIODevice& file, const std::function<bool(QByteArrayView)>& take) const;

    bool operator==(const EmbeddedSignature&) const = default;
};

} // namespace Features::DiskImages
