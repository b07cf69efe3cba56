#pragma once

#include "Base/Result.h"
#include "Platform/Capture/TextObservation.h"

#include <QImage>
#include <QList>

namespace Platform {

// Reads the lines of text in a picture. Blocks; one caller at a time, off
// the GUI thread. `onCPU` asks for the plainest run the engine has.
class TextRecogniser {
public:
    virtual ~TextRecogniser() = default;
    virtual Base::Result<QList<TextObservation>> recognise(const QImage& image, bool onCPU) = 0;
};

} // namespace Platform
