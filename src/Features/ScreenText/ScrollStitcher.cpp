#include "Features/ScreenText/ScrollStitcher.h"

#include <QColorSpace>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace Features::ScreenText {

namespace {

QImage scrollStitcherRgba(const QImage& image)
{
    QImage converted = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const QColorSpace sRgb(QColorSpace::SRgb);
    if (converted.colorSpace().isValid() && converted.colorSpace() != sRgb)
        converted.convertToColorSpace(sRgb);
    return converted;
}

} // namespace

std::optional<std::vector<quint32>> ScrollStitcher::pixels(const QImage& image)
{
    if (image.width() < 1 || image.height() < 1)
        return std::nullopt;
    const QImage rgba = scrollStitcherRgba(image);
    if (rgba.isNull())
        return std::nullopt;
    const size_t width = size_t(rgba.width());
    std::vector<quint32> words(width * size_t(rgba.height()));
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(words.data() + size_t(y) * width, rgba.constScanLine(y), width * 4);
    return words;
}

std::optional<std::vector<ScrollStitcher::Row>> ScrollStitcher::rows(const QImage& image)
{
    if (image.width() < 1 || image.height() < 1)
        return std::nullopt;
    const QImage rgba = scrollStitcherRgba(image);
    if (rgba.isNull())
        return std::nullopt;
    const int width = rgba.width();
    std::vector<Row> signatures(size_t(rgba.height()));
    for (int y = 0; y < rgba.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(rgba.constScanLine(y));
        quint64 hash = 0xcbf29ce484222325ULL;
        bool blank = true;
        const quint32 first = line[0];
        for (int x = 0; x < width; ++x) {
            hash ^= line[x];
            hash *= 0x100000001b3ULL;
            blank = blank && line[x] == first;
        }
        signatures[size_t(y)] = Row{hash, blank};
    }
    return signatures;
}

std::optional<qint64> ScrollStitcher::offset(const std::vector<Row>& previous, const std::vector<Row>& next,
                                             qint64 top, qint64 bottom)
{
    const qint64 count = qint64(previous.size());
    if (qint64(next.size()) != count)
        return std::nullopt;
    const qint64 window = count - top - bottom;
    if (window < 8)
        return std::nullopt;
    const qint64 overlap = std::max<qint64>(8, qint64(double(window) * 0.25));
    const qint64 largest = window - overlap;
    if (largest < 1)
        return std::nullopt;
    std::optional<qint64> best;
    double bestScore = 0;
    for (qint64 shift = 1; shift <= largest; ++shift) {
        qint64 compared = 0;
        qint64 matching = 0;
        for (qint64 index = top; index < count - bottom - shift; ++index) {
            const Row& now = next[size_t(index)];
            const Row& before = previous[size_t(index + shift)];
            if (now == before) {
                if (now.isBlank)
                    continue;
                ++matching;
            }
            ++compared;
        }
        if (compared < 4)
            continue;
        const double score = double(matching) / double(compared);
        if (!best ? score > 1e-9 : score > bestScore + 1e-9) {
            best = shift;
            bestScore = score;
        }
    }
    if (best && bestScore >= 0.9)
        return best;
    return std::nullopt;
}

std::optional<QImage> ScrollStitcher::copy(const QImage& image, qint64 first, qint64 count)
{
    if (count <= 0 || first < 0 || first + count > image.height())
        return std::nullopt;
    // A deep copy: never a view into the frame.
    QImage piece = scrollStitcherRgba(image.copy(0, int(first), image.width(), int(count)));
    if (piece.isNull())
        return std::nullopt;
    piece.detach();
    return piece;
}

ScrollStitcher::Outcome ScrollStitcher::add(const QImage& frame)
{
    const std::optional<std::vector<Row>> signatures = rows(frame);
    if (!signatures)
        return {Result::wrongSize};
    if (!m_last) {
        m_width = frame.width();
        m_frameHeight = frame.height();
        m_first = frame;
        m_last = frame;
        m_lastRows = *signatures;
        m_height = frame.height();
        m_frameCount = 1;
        return {Result::started};
    }
    if (frame.width() != m_width || frame.height() != m_frameHeight)
        return {Result::wrongSize};
    if (*signatures == m_lastRows)
        return {Result::unchanged};

    const qint64 count = m_frameHeight;
    qint64 top = 0;
    while (top < count && (*signatures)[size_t(top)] == m_lastRows[size_t(top)])
        ++top;
    qint64 bottom = 0;
    while (bottom < count - top
           && (*signatures)[size_t(count - 1 - bottom)] == m_lastRows[size_t(count - 1 - bottom)])
        ++bottom;
    const qint64 band = m_footer.value_or(bottom);
    const std::optional<qint64> shift = offset(m_lastRows, *signatures, top, band);
    if (!shift)
        return {Result::lost};
    if (m_height + *shift > heightLimit)
        return {Result::full};
    if (!m_footer) {
        const std::optional<QImage> piece = copy(*m_first, 0, count - bottom);
        if (!piece)
            return {Result::lost};
        m_footer = bottom;
        m_pieces = {*piece};
    }
    const std::optional<QImage> strip = copy(frame, count - band - *shift, *shift);
    if (!strip)
        return {Result::lost};
    m_pieces.append(*strip);
    m_last = frame;
    m_lastRows = *signatures;
    m_height += *shift;
    m_frameCount += 1;
    return {Result::added, *shift};
}

std::optional<QImage> ScrollStitcher::image() const
{
    if (!m_first)
        return std::nullopt;
    if (!m_footer)
        return *m_first;
    QList<QImage> parts = m_pieces;
    if (*m_footer > 0 && m_last) {
        if (const std::optional<QImage> band = copy(*m_last, m_frameHeight - *m_footer, *m_footer))
            parts.append(*band);
    }
    if (parts.isEmpty())
        return *m_first;
    qint64 total = 0;
    for (const QImage& part : parts)
        total += part.height();
    QImage result(int(m_width), int(total), QImage::Format_RGBA8888_Premultiplied);
    if (result.isNull())
        return std::nullopt;
    // Tagged as the pieces are: sRGB, or untagged where the frames were.
    result.setColorSpace(parts.front().colorSpace());
    const qsizetype rowBytes = qsizetype(m_width) * 4;
    int y = 0;
    for (const QImage& part : parts) {
        for (int row = 0; row < part.height(); ++row)
            std::memcpy(result.scanLine(y + row), part.constScanLine(row), size_t(rowBytes));
        y += part.height();
    }
    return result;
}

} // namespace Features::ScreenText
