#pragma once

#include "Platform/Capture/CodeScanner.h"

namespace Platform::Linux {

// zbar over a grey (Y800) copy of the picture, every symbology; payloads
// that are not UTF-8 text come without one.
class ZbarCodeScanner : public CodeScanner {
public:
    Base::Result<QList<CodeObservation>> scan(const QImage& image) override;
};

} // namespace Platform::Linux
