#include "Features/DiskImages/InstallConfirmation.h"

#include <QFileInfo>

namespace Features::DiskImages {

InstallConfirmation InstallConfirmation::make(const QString& name, const InstallPlan& plan, const AppSignature& signature)
{
    InstallConfirmation confirmation;
    if (!plan.replaces) {
        confirmation.title = QStringLiteral("Install ") + name + u'?';
        confirmation.text = QStringLiteral("Copied to ") + QFileInfo(plan.destination).absolutePath() + u'.';
    } else {
        confirmation.title = plan.isDowngrade ? QStringLiteral("Replace ") + name + QStringLiteral(" with an older version?")
                                              : QStringLiteral("Update ") + name + u'?';
        confirmation.text = QStringLiteral("The installed copy")
            + (plan.installedVersion ? QStringLiteral(" (") + *plan.installedVersion + u')' : QString())
            + QStringLiteral(" goes to the Trash and ") + plan.newVersion.value_or(QStringLiteral("this version"))
            + QStringLiteral(" replaces it.");
    }
    if (signature.kind == AppSignature::Kind::signedBy) {
        // The name is the one the app's own key gives itself.
        confirmation.text += signature.signer ? QStringLiteral("\nSigned by ") + *signature.signer
                                                    + QStringLiteral(", as its own key names the signer; nothing vouches for that name.")
                                              : QStringLiteral("\nSigned by a key that gives no name.");
    } else if (signature.kind == AppSignature::Kind::notSigned) {
        confirmation.text += QStringLiteral("\nThis app is not signed, so nothing says who made it.");
        confirmation.isWarning = true;
    }
    return confirmation;
}

} // namespace Features::DiskImages
