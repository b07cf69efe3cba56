#include "FuzzTarget.h"

#include "Features/DiskImages/OpenPgpVerdict.h"

// gpgv's status lines carry a user id the signer chose.
TESSARY_FUZZ_TARGET(GpgStatus)
{
    const QByteArray bytes = fuzzBytes(data, size);
    Features::DiskImages::OpenPgpVerdict::fromStatus(bytes, 0);
    return 0;
}
