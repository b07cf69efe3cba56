#include "FuzzTarget.h"

#include "Features/DiskImages/EmbeddedSignature.h"
#include "Features/Uninstaller/AppImageHeader.h"

#include <QBuffer>

// The start of a file in ~/Applications, whoever put it there: where its
// image starts, its runtime's sections and the signature they carry.
TESSARY_FUZZ_TARGET(AppImageHeader)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Features::Uninstaller::AppImageHeader::squashfsOffset(bytes);
    Features::Uninstaller::AppImageHeader::updateInformation(bytes);
    if (const auto embedded = Features::DiskImages::EmbeddedSignature::read(bytes)) {
        QByteArray copy = bytes.toByteArray();
        QBuffer file(&copy);
        file.open(QIODevice::ReadOnly);
        embedded->streamSigned(file, [](QByteArrayView) { return true; });
    }
    return 0;
}
