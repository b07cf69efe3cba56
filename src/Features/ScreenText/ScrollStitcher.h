#pragma once

#include <QImage>
#include <QList>

#include <cstdint>
#include <optional>
#include <vector>

namespace Features::ScreenText {

// Joins the frames of a scrolling capture into one tall image: each frame's
// rows are hashed once, the shift since the last accepted frame is found on
// those row signatures, and only the rows that came into view are kept, as
// deep copies. A plain value; a new stitch starts from a fresh one.
class ScrollStitcher {
public:
    static constexpr qint64 heightLimit = 32000;

    struct Row {
        quint64 hash = 0;
        bool isBlank = false;
        bool operator==(const Row&) const = default;
    };

    enum class Result { started, added, unchanged, lost, wrongSize, full };
    struct Outcome {
        Result result = Result::lost;
        qint64 shift = 0; // for `added`
        bool operator==(const Outcome&) const = default;
    };

    Outcome add(const QImage& frame);
    // The frames accepted so far as one image; none before the first.
    std::optional<QImage> image() const;

    qint64 width() const { return m_width; }
    qint64 frameHeight() const { return m_frameHeight; }
    qint64 height() const { return m_height; }
    qint64 frameCount() const { return m_frameCount; }
    std::optional<qint64> footer() const { return m_footer; }

    // RGBA bytes in memory, premultiplied, sRGB: one word a pixel, top row
    // first. None for an empty image.
    static std::optional<std::vector<quint32>> pixels(const QImage& image);
    // FNV-1a over each row's pixel words, one step a word.
    static std::optional<std::vector<Row>> rows(const QImage& image);
    static std::optional<qint64> offset(const std::vector<Row>& previous, const std::vector<Row>& next, qint64 top,
                                        qint64 bottom);
    // Rows [first, first + count) as a new image of their own.
    static std::optional<QImage> copy(const QImage& image, qint64 first, qint64 count);

private:
    qint64 m_width = 0;
    qint64 m_frameHeight = 0;
    QList<QImage> m_pieces;
    std::optional<QImage> m_first;
    std::optional<QImage> m_last;
    std::vector<Row> m_lastRows;
    std::optional<qint64> m_footer;
    qint64 m_height = 0;
    qint64 m_frameCount = 0;
};

} // namespace Features::ScreenText
