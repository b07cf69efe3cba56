#pragma once

#include "Base/Result.h"
#include "Platform/Capture/TextObservation.h"

#include <QImage>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace Platform {
class CodeScanner;
class TextRecogniser;
} // namespace Platform

namespace Features::ScreenText {

// Where pictures become text: the lines of text in reading order, retried
// when the engine fails, and the payloads of codes from the top down.
// Blocks; callers run it on their own queue.
class ScreenTextReader {
public:
    static constexpr int attempts = 4;
    using Sleep = std::function<void(std::chrono::milliseconds)>;

    ScreenTextReader(Platform::TextRecogniser& text, Platform::CodeScanner& codes, Sleep sleep = {});

    // Absent when the picture holds no text; the last failure after four.
    Base::Result<std::optional<QString>> recogniseText(const QImage& image);
    Base::Result<QStringList> recogniseCodes(const QImage& image);

    // The observations block by block in the engine's reading order, each
    // block's grouped into lines from the top (middles within 0.01 of the
    // picture of the line's first, or within half the shorter one's height),
    // words from the left; a block of one line on a line of another block
    // joins that line.
    static std::optional<QString> assemble(QList<Platform::TextObservation> observations);
    // Payloads from the top down, without empty ones and repeats.
    static QStringList orderCodes(QList<Platform::CodeObservation> observations);

private:
    Platform::TextRecogniser& m_text;
    Platform::CodeScanner& m_codes;
    Sleep m_sleep;
};

} // namespace Features::ScreenText
