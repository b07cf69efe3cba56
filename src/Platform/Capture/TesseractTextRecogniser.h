#pragma once

#include "Platform/Capture/TextRecogniser.h"
#include "Platform/Hardware/IdleCores.h"

#include "Base/Threads/AfterQuiet.h"

#include <QList>
#include <QMutex>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>

namespace Platform::Linux {

// tesseract's lines of text. Engines are made once and lent to one caller at
// a time, so each queue that reads keeps reusing one. English, plus the
// language of the person's locale where its data is installed. Small screen
// text is read at twice its size, where the engine reads it whole; text
// already large enough is read as it is, and large text brought down to the
// smallest size that reads the same.
//
// While the page is laid out the reader counts the cores left idle; with
// some, the page is read in bands side by side (`TesseractBands`), each by
// an engine of its own that lays the whole page out itself and reads only
// its band's lines, so every line reads as the whole page's reading reads
// it. The engines beyond the first stay only `bandEnginesKept` after the
// last reading, so an idle app keeps one.
class TesseractTextRecogniser : public TextRecogniser {
public:
    // A fresh engine costs about 85 ms to load and reads its first page a
    // third slower than a used one: a person reading several areas in a row
    // pays that once, and half a minute later only the first engine is left.
    static constexpr std::chrono::milliseconds bandEnginesKept{30000};

    struct Banding {
        int most = defaultBands();
        // Every page in `most` bands where it has lines enough, whatever the
        // cores (tests).
        bool forced = false;
    };

    TesseractTextRecogniser();
    // `idle` counts the idle cores (the machine's own when null).
    explicit TesseractTextRecogniser(Banding banding, std::unique_ptr<IdleCores> idle = nullptr,
                                     std::chrono::milliseconds kept = bandEnginesKept);
    ~TesseractTextRecogniser() override;

    static int defaultBands();
    // The bands a page may be read in when `idle` cores beside the reader's
    // own sat idle, on average, while it was laid out: one more than those,
    // rounded, and at most `most`; one when they could not be counted.
    static int bandsForIdle(std::optional<double> idle, int most);

    // Engines kept between readings: one once the band engines have gone.
    qsizetype idleEngines();
    // The bands the last page was read in.
    int lastBands() const { return m_lastBands; }

    Base::Result<QList<TextObservation>> recognise(const QImage& image, bool onCPU) override;

    // Lines shorter than this, by the upper quartile of those found at the
    // picture's own size, are read enlarged; so is a picture where none is
    // found. Text of 11 px and less (lines of about 10 px) read at its own
    // size loses and changes letters; from 12 px on both sizes read alike.
    static constexpr int smallLineHeight = 12;
    static bool needsEnlarging(QList<int> lineHeights);
    // Lines taller than this, by the same quartile, are read brought down
    // to it: the engine's work grows with the picture, and text of this
    // height reads as it does larger.
    static constexpr int largeLineHeight = 20;
    // The scale a picture is read at: 2 for small text, below 1 for large.
    static double readingScale(const QList<int>& lineHeights);

    // A band's own layout of the page costs about this much of the
    // engine's work (`TesseractBands::cost`) for each pixel of it: on a page
    // of 30 lines of 16 px text, some 15 % of reading it.
    static constexpr double layoutCostPerPixel = 0.003;

private:
    // One page being read: its picture at the size read, its layout, the
    // lines read so far.
    struct Reading;

    // At the size the page reads best.
    void layOut(Reading& reading);
    void planBands(Reading& reading, int wanted);
    bool readWhole(Reading& reading);
    bool readInBands(Reading& reading);

    void* takeEngine();
    void* makeEngine();
    void giveBack(void* engine);
    void keepOneIdle();

    Banding m_banding;
    std::unique_ptr<IdleCores> m_idle;
    std::atomic<int> m_lastBands = 0;
    QMutex m_lock;
    QList<void*> m_idleEngines;
    // Last: stopped before the engines it drops.
    Base::AfterQuiet m_dropBandEngines;
};

} // namespace Platform::Linux
