#include "FuzzTarget.h"

#include "Features/DiskImages/EmbeddedSignature.h"
#include "Core/Applications/AppImageHeader.h"

#include <QBuffer>

// The start of a file in ~/Applications, whoever put it there: where its
// image starts, its runtime's sections and the signature they carry.
TESSARY_FUZZ_TARGET(AppImageHeader)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Core::AppImageHeader::squashfsOffset(bytes);
    Core::AppImageHeader::updateInformation(bytes);
    if (const auto embedded = Features::DiskImages::EmbeddedSignature::read(bytes)) {
        QByteArray copy = bytes.toByteArray();
        QBuffer file(&copy);
        file.open(QIODevice::ReadOnly);
        embedded->streamSigned(file, [](QByteArrayView) { return true; });
    }
    return 0;
}
