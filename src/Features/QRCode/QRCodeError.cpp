#include "Features/QRCode/QRCodeError.h"

namespace Features::QRCode {

QString QRCodeError::sentence() const
{
    if (kind == Kind::tooLong)
        return QStringLiteral("Too long for a QR code: %1 bytes, and one holds at most %2").arg(bytes).arg(maximumBytes);
    return QStringLiteral("The QR encoder did not make a code for this");
}

QString QRCodeError::requirement() const
{
    return kind == Kind::tooLong ? QStringLiteral("Too long") : QStringLiteral("No code");
}

} // namespace Features::QRCode
