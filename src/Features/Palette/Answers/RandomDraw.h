#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Platform {
class RandomSource;
}

namespace Features::Palette {

// Uniform draws from the secure random source. Every bounded draw uses
// multiply-and-reject on 64-bit words, so no value is more likely than
// another; nothing takes a remainder of a word.
class RandomDraw {
public:
    explicit RandomDraw(Platform::RandomSource& source) : m_source(source) {}

    uint64_t word();
    // Uniform in 0 ... bound - 1; `bound` is at least 1.
    uint64_t below(uint64_t bound);
    // Uniform in low ... high inclusive (low <= high), the whole signed
    // range included.
    int64_t between(int64_t low, int64_t high);
    // The low byte of one word per byte.
    QByteArray bytes(int count);
    QChar character(const QString& alphabet);
    // Fisher-Yates, each order as likely as any other.
    void shuffle(QString& text);

private:
    Platform::RandomSource& m_source;
};

} // namespace Features::Palette
