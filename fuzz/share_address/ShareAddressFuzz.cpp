#include "FuzzTarget.h"

#include "Features/Servers/Sharing/ShareAddressParser.h"

// Whatever a relay, or anything between us and it, prints on ssh's output:
// fed in two chunks split at the first byte's value, for both relays.
TESSARY_FUZZ_TARGET(ShareAddress)
{
    using namespace Features::Servers;
    const QByteArray bytes = fuzzBytes(data, size);
    const qsizetype split = bytes.isEmpty() ? 0 : quint8(bytes.at(0)) % bytes.size();
    for (const ShareProvider provider : ShareProviders::all()) {
        ShareRelay relay = ShareRelay::built(provider);
        ShareAddressParser parser(relay);
        parser.feed(QByteArrayView(bytes).first(split));
        parser.feed(QByteArrayView(bytes).sliced(split));
        parser.feed("\n");
    }
    ShareAddressParser::strippingEscapes(QString::fromUtf8(bytes));
    return 0;
}
