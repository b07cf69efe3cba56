#include "Features/DiskImages/AppSignature.h"

#include "Features/DiskImages/EmbeddedSignature.h"
#include "Features/DiskImages/OpenPgpVerifier.h"
#include "Core/Applications/AppImageHeader.h"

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

} // namespace

QString AppSignature::stoppedReason()
{
    return QStringLiteral("the check was stopped");
}

AppSignature AppSignature::check(const QString& path, const std::function<bool()>& stopped)
{
    const auto goesOn = [&stopped] { return !stopped || !stopped(); };
    const auto squashfs = Core::AppImageHeader::squashfsOffsetOf(path);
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
    if (!embedded->streamSigned(app, [&hash, &goesOn](QByteArrayView chunk) { hash.addData(chunk); return goesOn(); }))
        return invalidApp(goesOn() ? QStringLiteral("unreadable") : stoppedReason());
    const QByteArray digest = hash.result().toHex();
    const OpenPgpVerdict byDigest = OpenPgpVerifier::verify(
        embedded->signature, [&digest](const Base::Subprocess::InputWriter& write) { write(digest); }, folder.path());
    if (byDigest.kind != OpenPgpVerdict::Kind::mismatch)
        return appSignatureOf(byDigest);
    // The bytes go to gpgv as they are read, however large the app: no copy
    // of it is written anywhere.
    bool unreadable = false;
    const OpenPgpVerdict byBytes = OpenPgpVerifier::verify(
        embedded->signature,
        [&](const Base::Subprocess::InputWriter& write) {
            bool taken = true;
            // Stopping ends gpgv's input, and gpgv with it.
            const bool whole = embedded->streamSigned(app, [&](QByteArrayView chunk) {
                taken = write(chunk) && goesOn();
                return taken;
            });
            unreadable = !whole && taken; // stopped by a read, not by gpgv
        },
        folder.path());
    if (!goesOn())
        return invalidApp(stoppedReason());
    if (unreadable)
        return invalidApp(QStringLiteral("unreadable"));
    return appSignatureOf(byBytes);
}

} // namespace Features::DiskImages
