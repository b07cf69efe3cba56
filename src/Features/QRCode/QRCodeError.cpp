#include "Features/QRCode/QRCodeError.h"

#include "Base/Text/PlatformWording.h"

namespace Features::QRCode {

QString QRCodeError::sentence() const
{
    if (kind == Kind::tooLong)
        return QStringLiteral("Too long for a QR code: %1 bytes, and one holds at most %2").arg(bytes).arg(maximumBytes);
    return Base::PlatformWording::text(QStringLiteral("Core Image did not make a code for this"));
}

QString QRCodeError::requirement() const
{
    return kind == Kind::tooLong ? QStringLiteral("Too long") : QStringLiteral("No code");
}

} // namespace Features::QRCode
