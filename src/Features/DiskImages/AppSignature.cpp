#include "Features/DiskImages/AppSignature.h"

#include "Features/DiskImages/EmbeddedSignature.h"
#include "Features/DiskImages/OpenPgpVerifier.h"
#include "Features/Uninstaller/AppImageHeader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

namespace Features::DiskImages {

namespace {

// The runtime holding the sections is small; a larger head is no runtime.
constexpr qint64 largestRuntime = 16 * 1024 * 1024;

AppSignature appSignatureOf(const OpenPgpVerdict& verdict)
{
    if (verdict.kind != OpenPgpVerdict::Kind::good)
        return AppSignature::invalidApp(verdict.reason);
    return AppSignature::signedApp(verdict.userId.isEmpty() ? std::nullopt : std::optional(verdict.userId));
}

// The file with the sections zeroed, as a copy in `folder`.
bool writeSignedCopy(QFile& app, const EmbeddedSignature& embedded, const QString& copyPath)
{
    QFile copy(copyPath);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    return embedded.streamSigned(app, [&copy](QByteArrayView chunk) { return copy.write(chunk.data(), chunk.size()) == chunk.size(); })
        && copy.flush();
}

} // namespace

AppSignature AppSignature::check(const QString& path)
{
    const auto squashfs = Uninstaller::AppImageHeader::squashfsOffsetOf(path);
    QFile app(path);
    if (!squashfs || *squashfs > largestRuntime || !app.open(QIODevice::ReadOnly))
        return invalidApp(QStringLiteral("unreadable"));
    const auto embedded = EmbeddedSignature::read(app.read(*squashfs));
    if (!embedded || !embedded->isSigned())
        return unsignedApp();
    if (embedded->key.isEmpty())
        return invalidApp(QStringLiteral("the app carries no key to check it with"));
    QTemporaryDir folder;
    if (!folder.isValid())
        return invalidApp(QStringLiteral("no private folder to check it in"));
    if (const auto refusal = OpenPgpVerifier::prepare(embedded->key, folder.path()))
        return appSignatureOf(*refusal);

    // Signing tools sign either the hexadecimal SHA-256 of those bytes or the
    // bytes themselves; the digest is the cheaper to try first.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!embedded->streamSigned(app, [&hash](QByteArrayView chunk) { hash.addData(chunk); return true; }))
        return invalidApp(QStringLiteral("unreadable"));
    const QString digestPath = folder.filePath(QStringLiteral("digest"));
    QFile digest(digestPath);
    if (!digest.open(QIODevice::WriteOnly) || digest.write(hash.result().toHex()) != 64 || !digest.flush())
        return invalidApp(QStringLiteral("no private folder to check it in"));
    digest.close();
    const OpenPgpVerdict byDigest = OpenPgpVerifier::verify(embedded->signature, digestPath, folder.path());
    if (byDigest.kind != OpenPgpVerdict::Kind::mismatch)
        return appSignatureOf(byDigest);
    const QString copyPath = folder.filePath(QStringLiteral("signed"));
    if (!writeSignedCopy(app, *embedded, copyPath))
        return invalidApp(QStringLiteral("no room to check it"));
    return appSignatureOf(OpenPgpVerifier::verify(embedded->signature, copyPath, folder.path()));
}

} // namespace Features::DiskImages
