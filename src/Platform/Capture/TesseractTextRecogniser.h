#pragma once

#include "Platform/Capture/TextRecogniser.h"

#include "Base/Threads/AfterQuiet.h"

#include <QList>
#include <QMutex>
#include <QRect>

#include <chrono>
#include <functional>

namespace Platform::Linux {

// tesseract's lines of text. Engines are made once and lent to one caller at
// a time, so each queue that reads keeps reusing one. English, plus the
// language of the person's locale where its data is installed. Small screen
// text is read at twice its size, where the engine reads it whole; text
// already large enough is read as it is, at a quarter of the work, and
// large text brought down to the smallest size that reads the same. A page
// of many lines is read in bands side by side, each by an engine of its own
// on a thread of its own, as many as there are cores idle at the time, cut
// where the picture has no ink; each band's lines are found once, by its
// own engine, and its size chosen by them. The engines beyond the first
// stay only `bandEnginesKept` after the last reading, so an idle app keeps one.
class TesseractTextRecogniser : public TextRecogniser {
public:
    // A fresh engine costs about 85 ms to load and reads its first page a
    // third slower than a used one: a person reading several areas in a row
    // pays that once, and half a minute later only the first engine is left.
    static constexpr std::chrono::milliseconds bandEnginesKept{30000};

    // A page is read in at most `mostBands` bands at once, and in no more
    // than the cores `load` (the system's by default) leaves idle as it starts.
    explicit TesseractTextRecogniser(int mostBands = defaultBands(), std::function<double()> load = systemLoad,
                                     std::chrono::milliseconds kept = bandEnginesKept);
    ~TesseractTextRecogniser() override;

    static int defaultBands();
    // The threads running or ready to run as the reading starts, less the
    // reader's own, from /proc/loadavg.
    static double systemLoad();
    // Cores left idle by `load` (the threads busy now) of `cores`, at least
    // one and at most `most`.
    static int idleBands(double load, int cores, int most);

    // Engines kept between readings: one once the band engines have gone.
    qsizetype idleEngines();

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

    // Neighbours that differ by this much in grey are an edge of ink: text
    // has many, flat and gradient backgrounds none.
    static constexpr int inkStep = 24;
    // The runs of pixel rows of a Grayscale8 picture holding ink, each as
    // the box of its ink, from the top down: a cut between two goes through
    // no line of text drawn with at least that contrast. With `gutters`, the
    // stretches without ink inside a run wider than `gutterHeights` times
    // its height, which a word space never is: the gaps between columns.
    static constexpr int gutterHeights = 3;
    static QList<QRect> inkRows(const QImage& grey, QList<QRect>* gutters = nullptr);

    // Lines with less than this much box area (in pixels) go to one band: a
    // further engine costs about as much to make as reading that area.
    static constexpr qint64 leastBandArea = 60000;
    // Each band past the second needs this much more line area: the engines
    // made for a reading then cost at most about a tenth of reading it.
    static constexpr qint64 areaPerFurtherBand = 900000;
    // Bands of `size` that together cover it whole, cut only across the gap
    // between two found `lines` (never through one, nor beside a run of ink
    // under half as tall as most, which is part of a line: the dots over its
    // i's, its accents, an underline), nor where columns go on (a gutter of
    // the lines above the gap and one below it overlap), at most `most`, at
    // most one for each `leastBandArea` of line area and two and one for
    // each `areaPerFurtherBand`, of about equal line area; from the top down.
    static QList<QRect> readingBands(QList<QRect> lines, QSize size, int most, const QList<QRect>& gutters = {});
    // The bands' lines, from the top band down, as one page: each band's
    // blocks numbered after those above, except that a block at the top of
    // a column goes on as the block that ended that column in the band
    // above, the cut having gone through it.
    static QList<TextObservation> joinBands(const QList<QList<TextObservation>>& bands);

private:
    void* takeEngine();
    void* makeEngine();
    void giveBack(void* engine);
    void keepOneIdle();

    int m_mostBands;
    std::function<double()> m_load;
    QMutex m_lock;
    QList<void*> m_idle;
    // Last: stopped before the engines it drops.
    Base::AfterQuiet m_dropBandEngines;
};

} // namespace Platform::Linux
