#include "Features/DiskImages/InstallCandidate.h"

#include <QFileInfo>

namespace Features::DiskImages {

QString InstallCandidate::title() const
{
    const QString name = QFileInfo(app).completeBaseName();
    return version && !version->isEmpty() ? name + QStringLiteral("  ") + *version : name;
}

QString InstallCandidate::detail() const
{
    QString signaturePart = QStringLiteral("Checking signature…");
    if (signature) {
        switch (signature->kind) {
        case AppSignature::Kind::signedBy:
            signaturePart = signature->signer ? QStringLiteral("Signed by ") + *signature->signer : QStringLiteral("Signed by an unnamed key");
            break;
        case AppSignature::Kind::invalid:
            return QStringLiteral("Signature does not check out: ") + signature->reason;
        case AppSignature::Kind::notSigned:
            signaturePart = QStringLiteral("Not signed");
            break;
        }
    }
    if (!plan)
        return signaturePart;
    if (const auto* refusal = std::get_if<InstallError>(&*plan))
        return refusal->description();
    const InstallPlan& planned = std::get<InstallPlan>(*plan);
    QString planPart;
    if (!planned.replaces)
        planPart = QStringLiteral("installs to ") + QFileInfo(planned.destination).absolutePath();
    else if (planned.isDowngrade)
        planPart = QStringLiteral("older than the installed ") + planned.installedVersion.value_or(QStringLiteral("copy"));
    else
        planPart = QStringLiteral("replaces ") + planned.installedVersion.value_or(QStringLiteral("the installed copy"));
    return signaturePart + QStringLiteral(", ") + planPart;
}

bool InstallCandidate::isWarning() const
{
    return (plan && std::holds_alternative<InstallError>(*plan)) || (signature && signature->kind == AppSignature::Kind::invalid);
}

bool InstallCandidate::isReplace() const
{
    return plan && std::holds_alternative<InstallPlan>(*plan) && std::get<InstallPlan>(*plan).replaces;
}

bool InstallCandidate::canInstall() const
{
    return plan && std::holds_alternative<InstallPlan>(*plan) && !(signature && signature->kind == AppSignature::Kind::invalid);
}

} // namespace Features::DiskImages
