#include "FuzzTarget.h"

#include "Features/Notifications/NotificationMarkup.h"

// A notification's body, markup and all, comes from any program.
TESSARY_FUZZ_TARGET(NotificationMarkup)
{
    const QString markup = QString::fromUtf8(fuzzBytes(data, size));
    for (const qsizetype limit : {qsizetype(16384), qsizetype(7)}) {
        const QString text = Features::Notifications::NotificationMarkup::plainText(markup, limit);
        if (text.size() > limit || (!text.isEmpty() && text.back().isHighSurrogate()))
            __builtin_trap();
    }
    return 0;
}
