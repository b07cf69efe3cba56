#pragma once

#include "Platform/Capture/TextRecogniser.h"

#include <QList>
#include <QMutex>

namespace Platform::Linux {

// tesseract's lines of text. Engines are made once and lent to one caller at
// a time, so each queue that reads keeps reusing one. English, plus the
// language of the person's locale where its data is installed. The picture
// is scaled up twice first: screen text is small for the engine.
class TesseractTextRecogniser : public TextRecogniser {
public:
    ~TesseractTextRecogniser() override;

    Base::Result<QList<TextObservation>> recognise(const QImage& image, bool onCPU) override;

private:
    void* takeEngine();
    void giveBack(void* engine);

    QMutex m_lock;
    QList<void*> m_idle;
};

} // namespace Platform::Linux
