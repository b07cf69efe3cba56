#include "FuzzTarget.h"

#include "Base/Text/WebLink.h"

#include <cstdlib>

// Text from anywhere (the clipboard, a scanned code, a script's result) read
// as a web link. What parses is one by its own test, and reads back as itself.
TESSARY_FUZZ_TARGET(WebLink)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    if (const auto link = Base::WebLink::parse(text)) {
        if (!Base::WebLink::isWeb(*link) || Base::WebLink::parse(link->toString(QUrl::FullyEncoded)) != link)
            std::abort();
    }
    return 0;
}
