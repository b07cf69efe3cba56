#pragma once

#include "Platform/Capture/TextRecogniser.h"

#include <QList>
#include <QMutex>

namespace Platform::Linux {

// tesseract's lines of text. Engines are made once and lent to one caller at
// a time, so each queue that reads keeps reusing one. English, plus the
// language of the person's locale where its data is installed. Small screen
// text is read at twice its size, where the engine reads it whole; text
// already large enough is read as it is, at a quarter of the work.
class TesseractTextRecogniser : public TextRecogniser {
public:
    ~TesseractTextRecogniser() override;

    Base::Result<QList<TextObservation>> recognise(const QImage& image, bool onCPU) override;

    // Lines shorter than this, by the upper quartile of those found at the
    // picture's own size, are read enlarged; so is a picture where none is
    // found. Text of 11 px and less (lines of about 10 px) read at its own
    // size loses and changes letters; from 12 px on both sizes read alike.
    static constexpr int smallLineHeight = 12;
    static bool needsEnlarging(QList<int> lineHeights);

private:
    void* takeEngine();
    void giveBack(void* engine);

    QMutex m_lock;
    QList<void*> m_idle;
};

} // namespace Platform::Linux
