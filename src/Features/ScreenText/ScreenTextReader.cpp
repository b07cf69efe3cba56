#include "Features/ScreenText/ScreenTextReader.h"

#include "Base/Log/Log.h"
#include "Platform/Capture/CodeScanner.h"
#include "Platform/Capture/TextRecogniser.h"

#include <QHash>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Features::ScreenText {

namespace {

// Whether a box lies on the line the first box opened. The pieces of one
// line an engine reads apart (its columns, one with descenders and one
// without) have middles a few pixels apart, which in a short picture is
// far more than 0.01 of it.
bool readerSameLine(const QRectF& first, const QRectF& other)
{
    // A hair of slack, so that a difference of exactly 0.01 written in
    // decimals still joins despite binary rounding.
    const double apart = std::abs(first.center().y() - other.center().y());
    return apart <= std::max(0.01, std::min(first.height(), other.height()) / 2) + 1e-9;
}

} // namespace

ScreenTextReader::ScreenTextReader(Platform::TextRecogniser& text, Platform::CodeScanner& codes, Sleep sleep)
    : m_text(text)
    , m_codes(codes)
    , m_sleep(sleep ? std::move(sleep) : Sleep([](std::chrono::milliseconds pause) { QThread::msleep(pause.count()); }))
{
}

Base::Result<std::optional<QString>> ScreenTextReader::recogniseText(const QImage& image)
{
    QString lastError;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0)
            m_sleep(std::chrono::milliseconds(400 * attempt));
        const bool onCPU = attempt == attempts - 1;
        Base::Result<QList<Platform::TextObservation>> lines = m_text.recognise(image, onCPU);
        if (lines)
            return assemble(std::move(*lines));
        lastError = lines.error();
        if (onCPU)
            Base::Log::screenText().error("Text recognition failed: {}", Base::pub(lastError));
        Base::Log::screenText().error("Text recognition attempt {} failed: {}", Base::pub(attempt + 1), Base::pub(lastError));
    }
    return Base::failure(lastError);
}

Base::Result<QStringList> ScreenTextReader::recogniseCodes(const QImage& image)
{
    Base::Result<QList<Platform::CodeObservation>> found = m_codes.scan(image);
    if (!found) {
        Base::Log::screenText().error("Code detection failed: {}", Base::pub(found.error()));
        return Base::failure(found.error());
    }
    return orderCodes(std::move(*found));
}

std::optional<QString> ScreenTextReader::assemble(QList<Platform::TextObservation> observations)
{
    // The engine's blocks in its reading order (its columns one after the
    // other), and in each the lines from the top.
    std::stable_sort(observations.begin(), observations.end(), [](const auto& a, const auto& b) {
        return a.block != b.block ? a.block < b.block : a.box.center().y() > b.box.center().y();
    });
    // Each line with the box of its first observation, which others are
    // measured against.
    struct Line {
        QRectF first;
        int block;
        QList<Platform::TextObservation> words;
    };
    QList<Line> lines;
    QHash<int, int> linesInBlock;
    for (Platform::TextObservation& observation : observations) {
        if (!lines.isEmpty() && lines.last().block == observation.block && readerSameLine(lines.last().first, observation.box)) {
            lines.last().words.append(std::move(observation));
            continue;
        }
        ++linesInBlock[observation.block];
        lines.append({observation.box, observation.block, {std::move(observation)}});
    }
    // A block of one line beside a line of another is a piece of that line
    // the engine read apart.
    for (Line& piece : lines) {
        if (piece.words.isEmpty() || linesInBlock.value(piece.block) != 1)
            continue;
        const auto whole = std::find_if(lines.begin(), lines.end(), [&piece](const Line& line) {
            return &line != &piece && line.block != piece.block && !line.words.isEmpty()
                && readerSameLine(line.first, piece.first);
        });
        if (whole != lines.end())
            whole->words.append(std::exchange(piece.words, {}));
    }
    QStringList texts;
    for (Line& each : lines) {
        QList<Platform::TextObservation>& words = each.words;
        std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
            return a.box.left() < b.box.left();
        });
        QStringList parts;
        for (const Platform::TextObservation& word : words)
            parts.append(word.text);
        QString line = parts.join(u' ');
        QString trimmed = line;
        while (!trimmed.isEmpty() && (trimmed.front() == u' ' || trimmed.front() == u'\t'))
            trimmed.remove(0, 1);
        while (!trimmed.isEmpty() && (trimmed.back() == u' ' || trimmed.back() == u'\t'))
            trimmed.chop(1);
        if (!trimmed.isEmpty())
            texts.append(line);
    }
    if (texts.isEmpty())
        return std::nullopt;
    return texts.join(u'\n');
}

QStringList ScreenTextReader::orderCodes(QList<Platform::CodeObservation> observations)
{
    std::stable_sort(observations.begin(), observations.end(), [](const auto& a, const auto& b) {
        return a.box.center().y() > b.box.center().y();
    });
    QStringList payloads;
    QSet<QString> seen;
    for (const Platform::CodeObservation& observation : observations) {
        if (!observation.payload || observation.payload->isEmpty() || seen.contains(*observation.payload))
            continue;
        seen.insert(*observation.payload);
        payloads.append(*observation.payload);
    }
    return payloads;
}

} // namespace Features::ScreenText
