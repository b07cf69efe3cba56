#include "FuzzTarget.h"

#include "Features/Clipboard/ClipboardTransform.h"
#include "Features/Clipboard/SecretFilter.h"

#include <cstdlib>

// Copied text through every transform and the secret test, as the history
// and the panel run them. A changed outcome must differ from its input unless
// the transform gives equal results on purpose.
TESSARY_FUZZ_TARGET(ClipboardTransforms)
{
    using Features::Clipboard::ClipboardTransform;
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    for (const ClipboardTransform& transform : ClipboardTransform::allCases()) {
        const ClipboardTransform::Outcome outcome = transform.outcome(text);
        const bool mayEqual = transform.kind() == ClipboardTransform::Kind::jsonString
            || transform.kind() == ClipboardTransform::Kind::base64Decode;
        if (outcome.kind == ClipboardTransform::Outcome::Kind::changed && !mayEqual && outcome.text == text)
            std::abort();
        transform.failureDetail(text);
    }
    Features::Clipboard::SecretFilter::looksLikeSecret(text);
    return 0;
}
