#include "FuzzTarget.h"

#include "Platform/Search/LocateOutput.h"

// plocate prints whatever names the indexed file systems hold; the input is
// fed in two chunks split where its first byte says.
TESSARY_FUZZ_TARGET(LocateOutput)
{
    const QByteArray bytes = fuzzBytes(data, size);
    const qsizetype split = bytes.isEmpty() ? 0 : qsizetype(uchar(bytes.front())) % (bytes.size() + 1);
    Platform::Linux::LocateOutput output;
    QStringList paths = output.take(bytes.left(split));
    paths += output.take(bytes.mid(split));
    paths += output.finish();
    for (const QString& path : std::as_const(paths)) {
        if (!path.startsWith(QLatin1Char('/')))
            __builtin_trap();
    }
    return 0;
}
