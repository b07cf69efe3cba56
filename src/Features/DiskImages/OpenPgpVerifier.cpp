#include "Features/DiskImages/OpenPgpVerifier.h"

#include "Base/Process/Subprocess.h"

#include <QFile>
#include <QStandardPaths>

namespace Features::DiskImages {

namespace {

QString keyringIn(const QString& folder) { return folder + QStringLiteral("/key.gpg"); }

bool writeNew(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

std::optional<OpenPgpVerdict> OpenPgpVerifier::prepare(const QByteArray& key, const QString& folder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gpgv")).isEmpty())
        return OpenPgpVerdict::refusal(QStringLiteral("gpgv is not installed to check it"));
    if (!key.trimmed().startsWith("-----BEGIN PGP")) {
        if (!writeNew(keyringIn(folder), key))
            return OpenPgpVerdict::refusal(QStringLiteral("its key could not be written down"));
        return std::nullopt;
    }
    const QString gpg = QStandardPaths::findExecutable(QStringLiteral("gpg"));
    const QString armored = folder + QStringLiteral("/key.asc");
    if (gpg.isEmpty())
        return OpenPgpVerdict::refusal(QStringLiteral("gpg is not installed to read its key"));
    if (!writeNew(armored, key))
        return OpenPgpVerdict::refusal(QStringLiteral("its key could not be written down"));
    const auto dearmored = Base::Subprocess::run(gpg,
        {QStringLiteral("--batch"), QStringLiteral("--no-options"), QStringLiteral("--homedir"), folder,
         QStringLiteral("--output"), keyringIn(folder), QStringLiteral("--dearmor"), armored},
        timeoutSeconds);
    if (!dearmored || dearmored->status != 0 || !QFile::exists(keyringIn(folder)))
        return OpenPgpVerdict::refusal(QStringLiteral("its key could not be read"));
    return std::nullopt;
}

OpenPgpVerdict OpenPgpVerifier::verify(const QByteArray& signature, const Base::Subprocess::InputFeed& data,
                                       const QString& folder)
{
    const QString signatureFile = folder + QStringLiteral("/signature.asc");
    QFile::remove(signatureFile);
    if (!writeNew(signatureFile, signature))
        return OpenPgpVerdict::refusal(QStringLiteral("its signature could not be written down"));
    // "-": the signed data on standard input.
    const auto checked = Base::Subprocess::runFed(QStandardPaths::findExecutable(QStringLiteral("gpgv")),
        {QStringLiteral("--homedir"), folder, QStringLiteral("--keyring"), keyringIn(folder), QStringLiteral("--status-fd"),
         QStringLiteral("1"), QStringLiteral("--"), signatureFile, QStringLiteral("-")},
        timeoutSeconds, data, 64 * 1024);
    if (!checked)
        return OpenPgpVerdict::refusal(QStringLiteral("gpgv did not finish"));
    return OpenPgpVerdict::fromStatus(checked->standardOutBytes, checked->status);
}

} // namespace Features::DiskImages
