#pragma once

#include "Features/QRCode/QRContent.h"
#include "Features/QRCode/QRMatrix.h"

#include "Base/Result.h"

#include <QString>

namespace Features::QRCode {

// Saves a code as PNG in a folder under the first free numbered name
// ("QR Code Cafe.png", then "QR Code Cafe 2.png"), never replacing a file.
// Blocking: run it on the code's queue.
class QRCodeSaver {
public:
    // The saved file; else "Could not save the code in Downloads" when no
    // picture was made, the folder could not be written or 999 names were
    // taken.
    static Base::Result<QString> save(const QRMatrix& matrix, const QString& fileName, const QString& folder);
};

} // namespace Features::QRCode
