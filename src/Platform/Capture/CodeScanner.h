#pragma once

#include "Base/Result.h"
#include "Platform/Capture/TextObservation.h"

#include <QImage>
#include <QList>

namespace Platform {

// Finds the QR codes and barcodes of every symbology in a picture. Blocks;
// off the GUI thread.
class CodeScanner {
public:
    virtual ~CodeScanner() = default;
    virtual Base::Result<QList<CodeObservation>> scan(const QImage& image) = 0;
};

} // namespace Platform
