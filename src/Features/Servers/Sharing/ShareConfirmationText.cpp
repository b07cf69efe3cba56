#include "Features/Servers/Sharing/ShareConfirmationText.h"

#include "Features/Servers/Sharing/ShareRelay.h"
#include "Features/Servers/Sharing/ShareRequest.h"

#include <QStringList>

namespace Features::Servers {

QString ShareConfirmationText::message(const ShareRequest& request, const ShareRelay& relay)
{
    QStringList sentences;
    if (request.listener)
        sentences << QStringLiteral("%1 is listening on port %2.").arg(*request.listener, QString::number(request.port));
    else
        sentences << QStringLiteral("Nothing is listening on port %1 right now.").arg(request.port);
    sentences << QStringLiteral("Anyone with the link can reach it until you stop sharing, and %1 can see the "
                                "traffic that passes through.")
                     .arg(relay.displayName);
    if (request.provider == ShareProvider::anonymousRelay)
        sentences << relay.displayName + QStringLiteral(" needs no account and gives a new address each time.");
    else
        sentences << relay.displayName
                         + QStringLiteral(" will see your SSH public key, which is how it gives you the same "
                                          "address each time.");
    sentences << ShareLengths::endsSentence(request.length);
    sentences << QStringLiteral("The address is copied when it is ready.");
    return sentences.join(u' ');
}

} // namespace Features::Servers
