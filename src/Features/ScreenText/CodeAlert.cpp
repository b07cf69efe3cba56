#include "Features/ScreenText/CodeAlert.h"

#include "Base/Text/WebLink.h"

namespace Features::ScreenText {

CodeAlert CodeAlert::forPayloads(const QStringList& payloads)
{
    CodeAlert alert;
    alert.message = payloads.size() == 1 ? QStringLiteral("QR code copied")
                                         : QStringLiteral("%1 codes copied").arg(payloads.size());
    alert.informative = payloads.join(u'\n').left(shownCharacters);
    if (payloads.size() == 1)
        alert.link = Base::WebLink::parse(payloads.front());
    alert.buttons = alert.link ? QStringList{QStringLiteral("Open Link"), QStringLiteral("Close")}
                               : QStringList{QStringLiteral("OK")};
    return alert;
}

} // namespace Features::ScreenText
