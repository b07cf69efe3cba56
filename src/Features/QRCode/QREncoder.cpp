#include "Features/QRCode/QREncoder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

namespace Features::QRCode {

namespace {

// Level M, by version (index 0 unused): error correction codewords per block
// and the number of blocks.
constexpr std::array<int, 41> qrEccPerBlockM{0,  10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22,
                                             24, 24, 28, 28, 26, 26, 26, 26, 28, 28, 28, 28, 28, 28,
                                             28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28};
constexpr std::array<int, 41> qrBlocksM{0,  1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,
                                        9,  10, 10, 11, 13, 14, 16, 17, 17, 18, 20, 21, 23, 25,
                                        26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49};

// Module flags: the colour in bit 0, function modules (finders, timing,
// alignment, format and version information) in bit 7.
constexpr std::uint8_t qrDark = 0x01;
constexpr std::uint8_t qrFunction = 0x80;

int qrSide(int version)
{
    return 17 + 4 * version;
}

// Modules left for data and error correction after the function patterns.
int qrRawModules(int version)
{
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int alignments = version / 7 + 2;
        modules -= (25 * alignments - 10) * alignments - 55;
        if (version >= 7)
            modules -= 36;
    }
    return modules;
}

int qrDataCodewords(int version)
{
    return qrRawModules(version) / 8 - qrEccPerBlockM[std::size_t(version)] * qrBlocksM[std::size_t(version)];
}

int qrCapacityBytes(int version)
{
    const int countBits = version <= 9 ? 8 : 16;
    return (qrDataCodewords(version) * 8 - 4 - countBits) / 8;
}

// GF(256) over x^8 + x^4 + x^3 + x^2 + 1, by logarithms.
struct QRGaloisField {
    // Twice over, so that sums of two logarithms need no modulo; zeros past.
    std::array<std::uint8_t, 1024> exp{};
    std::array<int, 256> log{};

    constexpr QRGaloisField()
    {
        int x = 1;
        for (int i = 0; i < 255; ++i) {
            exp[std::size_t(i)] = std::uint8_t(x);
            log[std::size_t(x)] = i;
            x <<= 1;
            if (x & 0x100)
                x ^= 0x11D;
        }
        for (int i = 255; i < 512; ++i)
            exp[std::size_t(i)] = exp[std::size_t(i - 255)];
    }
};

constexpr QRGaloisField qrField;

// The generator (x - a^0)…(x - a^(degree-1)), highest term first, its
// leading 1 left out.
std::vector<std::uint8_t> qrGenerator(int degree)
{
    std::vector<std::uint8_t> generator(std::size_t(degree), 0);
    generator[std::size_t(degree - 1)] = 1;
    int root = 1;
    for (int i = 0; i < degree; ++i) {
        for (int j = 0; j < degree; ++j) {
            std::uint8_t product = 0;
            if (generator[std::size_t(j)] != 0 && root != 0)
                product = qrField.exp[std::size_t(qrField.log[generator[std::size_t(j)]] + qrField.log[std::size_t(root)])];
            generator[std::size_t(j)] = std::uint8_t(product ^ (j + 1 < degree ? generator[std::size_t(j + 1)] : 0));
        }
        root = qrField.exp[std::size_t(i + 1)];
    }
    return generator;
}

// The error correction of one block: the remainder of its data, times
// x^degree, divided by the generator.
std::vector<std::uint8_t> qrRemainder(const std::uint8_t* data, int length, const std::vector<std::uint8_t>& generator)
{
    const std::size_t degree = generator.size();
    // The generator's coefficients as logarithms; a zero one multiplies by
    // nothing, through the table's zero entries from 512 on.
    std::array<int, 32> logs{};
    for (std::size_t j = 0; j < degree; ++j)
        logs[j] = generator[j] != 0 ? qrField.log[generator[j]] : 512;
    // Long division in place: each data byte in turn cancels against the
    // generator times itself, leaving the remainder after the data.
    std::vector<std::uint8_t> message(data, data + length);
    message.resize(std::size_t(length) + degree, 0);
    for (int i = 0; i < length; ++i) {
        const std::uint8_t factor = message[std::size_t(i)];
        if (factor == 0)
            continue;
        const int logFactor = qrField.log[factor];
        std::uint8_t* next = message.data() + i + 1;
        for (std::size_t j = 0; j < degree; ++j)
            next[j] ^= qrField.exp[std::size_t(logs[j] + logFactor)];
    }
    return std::vector<std::uint8_t>(message.begin() + length, message.end());
}

// Mode, count, bytes, terminator and padding, in data codewords.
std::vector<std::uint8_t> qrDataCodewordsOf(const QByteArray& bytes, int version)
{
    const int capacity = qrDataCodewords(version);
    std::vector<std::uint8_t> words;
    words.reserve(std::size_t(capacity));
    std::uint32_t accumulator = 0;
    int held = 0;
    const auto append = [&](std::uint32_t value, int bits) {
        for (int bit = bits - 1; bit >= 0; --bit) {
            accumulator = (accumulator << 1) | ((value >> bit) & 1);
            if (++held == 8) {
                words.push_back(std::uint8_t(accumulator));
                accumulator = 0;
                held = 0;
            }
        }
    };
    append(0x4, 4);
    append(std::uint32_t(bytes.size()), version <= 9 ? 8 : 16);
    // The header leaves four bits held: each byte completes a codeword and
    // leaves its low half held.
    for (char byte : bytes) {
        const std::uint32_t value = std::uint8_t(byte);
        words.push_back(std::uint8_t((accumulator << 4) | (value >> 4)));
        accumulator = value & 0x0F;
    }
    // Up to four zero bits, then zeros to the byte's end.
    const int bitsLeft = capacity * 8 - int(words.size()) * 8 - held;
    append(0, std::min(4, bitsLeft));
    if (held > 0)
        append(0, 8 - held);
    for (std::uint8_t pad = 0xEC; int(words.size()) < capacity; pad ^= 0xEC ^ 0x11)
        words.push_back(pad);
    return words;
}

// Data blocks with their error correction, interleaved.
std::vector<std::uint8_t> qrCodewords(const std::vector<std::uint8_t>& data, int version)
{
    const int blocks = qrBlocksM[std::size_t(version)];
    const int ecc = qrEccPerBlockM[std::size_t(version)];
    const int total = qrRawModules(version) / 8;
    const int longBlocks = total % blocks;
    const int shortData = total / blocks - ecc;
    const std::vector<std::uint8_t> generator = qrGenerator(ecc);
    std::vector<std::vector<std::uint8_t>> eccBlocks;
    std::vector<int> starts;
    int offset = 0;
    for (int block = 0; block < blocks; ++block) {
        const int length = shortData + (block >= blocks - longBlocks ? 1 : 0);
        starts.push_back(offset);
        eccBlocks.push_back(qrRemainder(data.data() + offset, length, generator));
        offset += length;
    }
    std::vector<std::uint8_t> result;
    result.reserve(std::size_t(total));
    for (int i = 0; i <= shortData; ++i) {
        for (int block = 0; block < blocks; ++block) {
            const int length = shortData + (block >= blocks - longBlocks ? 1 : 0);
            if (i < length)
                result.push_back(data[std::size_t(starts[std::size_t(block)] + i)]);
        }
    }
    for (int i = 0; i < ecc; ++i)
        for (int block = 0; block < blocks; ++block)
            result.push_back(eccBlocks[std::size_t(block)][std::size_t(i)]);
    return result;
}

constexpr bool qrMaskHits(int mask, int row, int column)
{
    switch (mask) {
    case 0:
        return (row + column) % 2 == 0;
    case 1:
        return row % 2 == 0;
    case 2:
        return column % 3 == 0;
    case 3:
        return (row + column) % 3 == 0;
    case 4:
        return (row / 2 + column / 3) % 2 == 0;
    case 5:
        return (row * column) % 2 + (row * column) % 3 == 0;
    case 6:
        return ((row * column) % 2 + (row * column) % 3) % 2 == 0;
    default:
        return ((row + column) % 2 + (row * column) % 3) % 2 == 0;
    }
}

// Where the format information lies, each with its bit: both copies.
struct QRFormatModule {
    int row;
    int column;
    int bit;
};

std::vector<QRFormatModule> qrFormatModules(int side)
{
    std::vector<QRFormatModule> modules;
    for (int i = 0; i <= 5; ++i)
        modules.push_back({i, 8, i});
    modules.push_back({7, 8, 6});
    modules.push_back({8, 8, 7});
    modules.push_back({8, 7, 8});
    for (int i = 9; i < 15; ++i)
        modules.push_back({8, 14 - i, i});
    for (int i = 0; i < 8; ++i)
        modules.push_back({8, side - 1 - i, i});
    for (int i = 8; i < 15; ++i)
        modules.push_back({side - 15 + i, 8, i});
    return modules;
}

int qrFormatBits(int mask)
{
    // Level M is 00; BCH(15, 5) and the fixed mask 0x5412.
    int remainder = mask;
    for (int i = 0; i < 10; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    return ((mask << 10) | remainder) ^ 0x5412;
}

class QRFrame {
public:
    explicit QRFrame(int version) : m_version(version), m_side(qrSide(version)), m_modules(std::size_t(m_side * m_side), 0) {}

    int side() const { return m_side; }
    std::vector<std::uint8_t>& modules() { return m_modules; }

    void set(int row, int column, bool dark)
    {
        m_modules[std::size_t(row * m_side + column)] = std::uint8_t(qrFunction | (dark ? qrDark : 0));
    }

    void drawFunctionPatterns()
    {
        for (int i = 0; i < m_side; ++i) {
            set(6, i, i % 2 == 0);
            set(i, 6, i % 2 == 0);
        }
        drawFinder(3, 3);
        drawFinder(3, m_side - 4);
        drawFinder(m_side - 4, 3);
        const std::vector<int> positions = alignmentPositions();
        const std::size_t count = positions.size();
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t j = 0; j < count; ++j) {
                // Not over the finders.
                if ((i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0))
                    continue;
                drawAlignment(positions[i], positions[j]);
            }
        }
        // Reserved until a mask is chosen, then written.
        drawFormat(0);
        drawVersion();
    }

    void drawFormat(int mask)
    {
        const int bits = qrFormatBits(mask);
        for (const QRFormatModule& module : qrFormatModules(m_side))
            set(module.row, module.column, ((bits >> module.bit) & 1) != 0);
        set(m_side - 8, 8, true);
    }

    void placeData(const std::vector<std::uint8_t>& codewords)
    {
        std::size_t index = 0;
        const std::size_t bits = codewords.size() * 8;
        for (int right = m_side - 1; right >= 1; right -= 2) {
            if (right == 6)
                right = 5;
            const bool upward = ((right + 1) & 2) == 0;
            for (int step = 0; step < m_side; ++step) {
                const int row = upward ? m_side - 1 - step : step;
                for (int j = 0; j < 2; ++j) {
                    std::uint8_t& module = m_modules[std::size_t(row * m_side + right - j)];
                    if (module & qrFunction)
                        continue;
                    // Remainder bits past the codewords stay light.
                    module = index < bits ? std::uint8_t((codewords[index >> 3] >> (7 - (index & 7))) & 1) : 0;
                    ++index;
                }
            }
        }
    }

private:
    void drawFinder(int centreRow, int centreColumn)
    {
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const int row = centreRow + dy;
                const int column = centreColumn + dx;
                if (row < 0 || row >= m_side || column < 0 || column >= m_side)
                    continue;
                const int distance = std::max(std::abs(dx), std::abs(dy));
                set(row, column, distance != 2 && distance != 4);
            }
        }
    }

    void drawAlignment(int centreRow, int centreColumn)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                set(centreRow + dy, centreColumn + dx, std::max(std::abs(dx), std::abs(dy)) != 1);
    }

    std::vector<int> alignmentPositions() const
    {
        if (m_version == 1)
            return {};
        const int count = m_version / 7 + 2;
        const int step = m_version == 32 ? 26 : (m_version * 4 + count * 2 + 1) / (count * 2 - 2) * 2;
        std::vector<int> positions(static_cast<std::size_t>(count), 0);
        positions[0] = 6;
        for (int i = count - 1, position = m_side - 7; i >= 1; --i, position -= step)
            positions[std::size_t(i)] = position;
        return positions;
    }

    void drawVersion()
    {
        if (m_version < 7)
            return;
        int remainder = m_version;
        for (int i = 0; i < 12; ++i)
            remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25);
        const int bits = (m_version << 12) | remainder;
        for (int i = 0; i < 18; ++i) {
            const bool dark = ((bits >> i) & 1) != 0;
            const int a = m_side - 11 + i % 3;
            const int b = i / 3;
            set(b, a, dark);
            set(a, b, dark);
        }
    }

    int m_version;
    int m_side;
    std::vector<std::uint8_t> m_modules;
};

typedef std::uint64_t QRWords2 __attribute__((vector_size(16)));
typedef std::uint64_t QRWords4 __attribute__((vector_size(32)));

// A row or a column of modules as bits, module i in bit i % 64 of word
// i / 64, in as few words as the symbol needs with eight to spare.
template<int N>
struct QRBits {
    // A vector of 2 or 4 words, so that the compiler gives each operation
    // on a line one or two vector instructions; only the first N are used.
    using Words = std::conditional_t<N == 3, QRWords4, QRWords2>;
    Words words{};

    QRBits operator&(const QRBits& other) const { return {words & other.words}; }
    QRBits operator|(const QRBits& other) const { return {words | other.words}; }
    QRBits operator^(const QRBits& other) const { return {words ^ other.words}; }
    QRBits operator~() const { return {~words}; }
    // Bit i takes bit i - k (towards higher bits); zeros come in.
    QRBits up(int k) const
    {
        QRBits result;
        for (int i = 0; i < N; ++i)
            result.words[std::size_t(i)] =
                (words[std::size_t(i)] << k) | (i > 0 ? words[std::size_t(i - 1)] >> (64 - k) : 0);
        return result;
    }
    // Bit i takes bit i + k; zeros come in.
    QRBits down(int k) const
    {
        QRBits result;
        for (int i = 0; i < N; ++i)
            result.words[std::size_t(i)] =
                (words[std::size_t(i)] >> k) | (i + 1 < N ? words[std::size_t(i + 1)] << (64 - k) : 0);
        return result;
    }
    int count() const
    {
        // One instruction where the mask choice is compiled for a processor
        // that has it (see qrMaskBestCounted), a library call elsewhere.
        int total = 0;
        for (int i = 0; i < N; ++i)
            total += __builtin_popcountll(words[i]);
        return total;
    }
    bool any() const
    {
        std::uint64_t all = 0;
        for (int i = 0; i < N; ++i)
            all |= words[i];
        return all != 0;
    }
    void set(int i) { words[std::size_t(i / 64)] |= std::uint64_t(1) << (i % 64); }
    void clear(int i) { words[std::size_t(i / 64)] &= ~(std::uint64_t(1) << (i % 64)); }

    static QRBits first(int count)
    {
        QRBits line;
        for (int i = 0; i < N; ++i) {
            const int bits = std::clamp(count - 64 * i, 0, 64);
            line.words[std::size_t(i)] = bits == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << bits) - 1;
        }
        return line;
    }
};

// Every mask repeats down a column within 12 rows and along a row within 6
// columns: each mask's rows by row % 12 and its columns by column % 6.
struct QRMaskPatterns {
    std::array<std::array<std::array<std::uint64_t, 3>, 12>, 8> rows{};
    std::array<std::array<std::array<std::uint64_t, 3>, 6>, 8> columns{};

    constexpr QRMaskPatterns()
    {
        for (int mask = 0; mask < 8; ++mask) {
            for (int i = 0; i < 192; ++i) {
                const std::uint64_t bit = std::uint64_t(1) << (i % 64);
                for (int row = 0; row < 12; ++row)
                    if (qrMaskHits(mask, row, i))
                        rows[std::size_t(mask)][std::size_t(row)][std::size_t(i / 64)] |= bit;
                for (int column = 0; column < 6; ++column)
                    if (qrMaskHits(mask, i, column))
                        columns[std::size_t(mask)][std::size_t(column)][std::size_t(i / 64)] |= bit;
            }
        }
    }
};

constexpr QRMaskPatterns qrMaskPatterns;

// Rule 3 as libqrencode scores it, for patterns whose unit is 2 modules or
// more, over one line's runs. Runs alternate light and dark from a light one;
// a line that starts dark begins with a run of -1.
int qrWideFinderPenalty(const int* runs, int count)
{
    int penalty = 0;
    for (int i = 3; i < count - 2; i += 2) {
        const int unit = runs[i] / 3;
        if (unit < 2 || runs[i] != 3 * unit)
            continue;
        if (runs[i - 2] == unit && runs[i - 1] == unit && runs[i + 1] == unit && runs[i + 2] == unit
            && (i == 3 || runs[i - 3] >= 4 * unit || i + 4 >= count || runs[i + 3] >= 4 * unit))
            penalty += 40;
    }
    return penalty;
}

// A line's runs as libqrencode counts them: alternating light and dark from
// a light one, a line that starts dark beginning with a run of -1.
template<int N>
int qrRunsOf(const QRBits<N>& line, int side, int* runs)
{
    int count = 0;
    if (line.words[0] & 1)
        runs[count++] = -1;
    int start = 0;
    // Where a module differs from the one before it, from the second module on.
    const QRBits<N> changes = (line ^ line.up(1)) & QRBits<N>::first(side) & ~QRBits<N>::first(1);
    for (int word = 0; word < N; ++word) {
        for (std::uint64_t bits = changes.words[std::size_t(word)]; bits; bits &= bits - 1) {
            const int at = 64 * word + __builtin_ctzll(bits);
            runs[count++] = at - start;
            start = at;
        }
    }
    runs[count++] = side - start;
    return count;
}

// Rules 1 and 3 along every line of one direction at once: `positions[q]`
// holds, for each line, its module q as a bit (so the rows' penalty reads
// the columns), and `lines` the lines themselves. Modules beyond a line's
// ends read as light.
template<int N>
int qrDirectionPenalty(const std::vector<QRBits<N>>& positions, const std::vector<QRBits<N>>& lines, int side)
{
    constexpr int margin = 4;
    std::array<QRBits<N>, 177 + margin + 16> padded;
    // Light beyond both ends.
    std::fill(padded.begin(), padded.begin() + margin, QRBits<N>{});
    std::copy(positions.begin(), positions.begin() + side, padded.begin() + margin);
    std::fill(padded.begin() + margin + side, padded.end(), QRBits<N>{});
    const QRBits<N>* d = padded.data() + margin;
    const QRBits<N> every = QRBits<N>::first(side);
    int penalty = 0;
    int longRuns = 0;
    QRBits<N> previousFives;
    QRBits<N> wide;
    for (int q = 0; q < side; ++q) {
        // Rule 1: a run of five or more scores its length less 2: one for
        // each window of five alike it holds, and 2 more for its first.
        QRBits<N> fives;
        if (q + 4 < side)
            fives = ((d[q] & d[q + 1] & d[q + 2] & d[q + 3] & d[q + 4]) | ~(d[q] | d[q + 1] | d[q + 2] | d[q + 3] | d[q + 4]))
                & every;
        longRuns += fives.count() + 2 * (fives & ~previousFives).count();
        previousFives = fives;
        // Rule 3 with one-module units from q: dark, light, three dark,
        // light, dark, each run exact, and four light modules (or the
        // line's end) before or after.
        const QRBits<N> finders =
            d[q] & ~d[q + 1] & d[q + 2] & d[q + 3] & d[q + 4] & ~d[q + 5] & d[q + 6] & ~d[q - 1] & ~d[q + 7];
        if (finders.any()) {
            const QRBits<N> before = ~(d[q - 1] | d[q - 2] | d[q - 3] | d[q - 4]);
            const QRBits<N> after = ~(d[q + 7] | d[q + 8] | d[q + 9] | d[q + 10]);
            penalty += 40 * (finders & (before | after)).count();
        }
        // Wider units are rare: the exact pattern of two-module units from
        // q, or for three and more, three light modules then nine dark ones.
        wide = wide
            | (~d[q - 1] & d[q] & d[q + 1] & ~d[q + 2] & ~d[q + 3] & d[q + 4] & d[q + 5] & d[q + 6] & d[q + 7] & d[q + 8]
               & d[q + 9] & ~d[q + 10] & ~d[q + 11] & d[q + 12] & d[q + 13] & ~d[q + 14])
            | (~(d[q - 1] | d[q - 2] | d[q - 3]) & d[q] & d[q + 1] & d[q + 2] & d[q + 3] & d[q + 4] & d[q + 5]
               & d[q + 6] & d[q + 7] & d[q + 8]);
    }
    penalty += longRuns;
    // Only the lines where one may be have their runs read.
    std::array<int, 192> runs;
    for (int word = 0; word < N; ++word) {
        for (std::uint64_t bits = wide.words[std::size_t(word)]; bits; bits &= bits - 1) {
            const int line = 64 * word + __builtin_ctzll(bits);
            penalty += qrWideFinderPenalty(runs.data(), qrRunsOf(lines[std::size_t(line)], side, runs.data()));
        }
    }
    return penalty;
}

// Rules 1, 2 and 3 for a symbol, its rows and columns as bits.
template<int N>
int qrPatternPenalty(const std::vector<QRBits<N>>& rows, const std::vector<QRBits<N>>& columns, int side)
{
    int penalty = 0;
    // Rule 2: 2×2 blocks of one colour, by their top-left module.
    const QRBits<N> corners = QRBits<N>::first(side - 1);
    int blocks = 0;
    for (int row = 1; row < side; ++row) {
        const QRBits<N> both = rows[std::size_t(row - 1)] & rows[std::size_t(row)];
        const QRBits<N> neither = ~(rows[std::size_t(row - 1)] | rows[std::size_t(row)]);
        blocks += (((both & both.down(1)) | (neither & neither.down(1))) & corners).count();
    }
    penalty += 3 * blocks;
    return penalty + qrDirectionPenalty(columns, rows, side) + qrDirectionPenalty(rows, columns, side);
}

// The four rules' penalty for a masked symbol: rule 4 scores how far its
// share of dark modules, rounded to a whole percent, is from half.
template<int N>
int qrPenalty(const std::vector<QRBits<N>>& rows, const std::vector<QRBits<N>>& columns, int side)
{
    int dark = 0;
    for (const QRBits<N>& row : rows)
        dark += row.count();
    const int area = side * side;
    const int percent = (200 * dark + area) / area / 2;
    return std::abs(percent - 50) / 5 * 10 + qrPatternPenalty(rows, columns, side);
}

template<int N>
int qrMatrixPatternPenalty(const QRMatrix& matrix)
{
    const std::size_t lines = std::size_t(matrix.size);
    std::vector<QRBits<N>> rows(lines);
    std::vector<QRBits<N>> columns(lines);
    for (int row = 0; row < matrix.size; ++row) {
        for (int column = 0; column < matrix.size; ++column) {
            if (matrix.dark(row, column)) {
                rows[std::size_t(row)].set(column);
                columns[std::size_t(column)].set(row);
            }
        }
    }
    return qrPatternPenalty(rows, columns, matrix.size);
}

// Bit 0 of each of eight bytes, as bits 0 to 7.
inline std::uint64_t qrGatheredBits(std::uint64_t eight)
{
    return ((eight & 0x0101010101010101ULL) * 0x0102040810204080ULL) >> 56;
}

inline std::uint64_t qrLowBits(int count)
{
    return count >= 8 ? 0xFF : (std::uint64_t(1) << count) - 1;
}

// Each byte of bits as eight bytes of 0 or 1.
constexpr std::array<std::uint64_t, 256> qrSpreadBits = [] {
    std::array<std::uint64_t, 256> table{};
    for (std::size_t bits = 0; bits < 256; ++bits)
        for (int i = 0; i < 8; ++i)
            table[bits] |= std::uint64_t((bits >> i) & 1) << (8 * i);
    return table;
}();

// A 64 × 64 square of bits turned about its diagonal: bit k of word i
// becomes bit i of word k.
void qrTranspose64(std::array<std::uint64_t, 64>& square)
{
    std::uint64_t mask = 0x00000000FFFFFFFFULL;
    for (int j = 32; j != 0; j >>= 1, mask ^= mask << j) {
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const std::uint64_t swapped = ((square[std::size_t(k)] >> j) ^ square[std::size_t(k | j)]) & mask;
            square[std::size_t(k)] ^= swapped << j;
            square[std::size_t(k | j)] ^= swapped;
        }
    }
}

// Columns from rows (or rows from columns), 64 × 64 squares at a time.
template<int N>
void qrTranspose(const std::vector<QRBits<N>>& lines, std::vector<QRBits<N>>& turned, int side)
{
    std::array<std::uint64_t, 64> square{};
    for (int across = 0; across < N; ++across) {
        for (int down = 0; down < N; ++down) {
            for (int k = 0; k < 64; ++k) {
                const int line = 64 * across + k;
                square[std::size_t(k)] = line < side ? lines[std::size_t(line)].words[std::size_t(down)] : 0;
            }
            qrTranspose64(square);
            for (int k = 0; k < 64; ++k) {
                const int line = 64 * down + k;
                if (line < side)
                    turned[std::size_t(line)].words[std::size_t(across)] = square[std::size_t(k)];
            }
        }
    }
}

// The symbol under the mask with the lowest penalty (the first of equal
// ones), row by row; `modules` is the unmasked symbol.
template<int N>
void qrMaskBest(const std::vector<std::uint8_t>& modules, int side, QRMatrix& matrix)
{
    const std::size_t lines = std::size_t(side);
    std::vector<QRBits<N>> rows(lines);
    std::vector<QRBits<N>> columns(lines);
    // Where the masks apply: modules that are not function modules.
    std::vector<QRBits<N>> rowData(lines);
    std::vector<QRBits<N>> columnData(lines);
    for (int row = 0; row < side; ++row) {
        const std::uint8_t* line = modules.data() + std::size_t(row * side);
        for (int start = 0; start < side; start += 8) {
            // Eight modules at once: their bits 0 (dark) and 7 (function).
            std::uint64_t eight = 0;
            std::memcpy(&eight, line + start, std::size_t(std::min(8, side - start)));
            const int shift = start % 64;
            const std::size_t word = std::size_t(start / 64);
            rows[std::size_t(row)].words[word] |= qrGatheredBits(eight) << shift;
            rowData[std::size_t(row)].words[word] |= (qrGatheredBits(~eight >> 7) & qrLowBits(side - start)) << shift;
        }
    }
    qrTranspose(rows, columns, side);
    qrTranspose(rowData, columnData, side);
    // Each mask writes its own format information.
    const std::vector<QRFormatModule> format = qrFormatModules(side);
    for (const QRFormatModule& module : format) {
        rows[std::size_t(module.row)].clear(module.column);
        columns[std::size_t(module.column)].clear(module.row);
    }
    std::vector<QRBits<N>> maskedRows(lines);
    std::vector<QRBits<N>> maskedColumns(lines);
    std::vector<QRBits<N>> bestRows;
    int lowest = INT_MAX;
    for (int mask = 0; mask < 8; ++mask) {
        for (std::size_t i = 0; i < lines; ++i) {
            QRBits<N> rowPattern;
            QRBits<N> columnPattern;
            for (int word = 0; word < N; ++word) {
                rowPattern.words[std::size_t(word)] = qrMaskPatterns.rows[std::size_t(mask)][i % 12][std::size_t(word)];
                columnPattern.words[std::size_t(word)] =
                    qrMaskPatterns.columns[std::size_t(mask)][i % 6][std::size_t(word)];
            }
            maskedRows[i] = rows[i] ^ (rowPattern & rowData[i]);
            maskedColumns[i] = columns[i] ^ (columnPattern & columnData[i]);
        }
        const int bits = qrFormatBits(mask);
        for (const QRFormatModule& module : format) {
            if ((bits >> module.bit) & 1) {
                maskedRows[std::size_t(module.row)].set(module.column);
                maskedColumns[std::size_t(module.column)].set(module.row);
            }
        }
        const int penalty = qrPenalty(maskedRows, maskedColumns, side);
        if (penalty < lowest) {
            lowest = penalty;
            bestRows = maskedRows;
        }
    }
    matrix.size = side;
    matrix.modules.resize(std::size_t(side) * std::size_t(side) + 8);
    for (int row = 0; row < side; ++row) {
        const QRBits<N>& bits = bestRows[std::size_t(row)];
        std::uint8_t* line = matrix.modules.data() + std::size_t(row * side);
        // Eight modules a byte of bits, the last eight spilling into the
        // next row (or the spare bytes), which it then writes over.
        for (int start = 0; start < side; start += 8) {
            const std::uint64_t eight = qrSpreadBits[(bits.words[std::size_t(start / 64)] >> (start % 64)) & 0xFF];
            std::memcpy(line + start, &eight, 8);
        }
    }
    matrix.modules.resize(std::size_t(side) * std::size_t(side));
}

#if (defined(__x86_64__) || defined(__i386__)) && !defined(__POPCNT__)
// qrMaskBest with everything it calls compiled in, for processors with a
// population count instruction.
template<int N>
__attribute__((target("popcnt"), flatten)) void qrMaskBestWithPopcount(const std::vector<std::uint8_t>& modules,
                                                                        int side, QRMatrix& matrix)
{
    qrMaskBest<N>(modules, side, matrix);
}
#endif

// The mask choice counts bits all the time: x86-64 processors have had an
// instruction for it for many years, but the baseline the build targets does
// not include it, so it gets a copy compiled for it, chosen at run time.
template<int N>
void qrMaskBestCounted(const std::vector<std::uint8_t>& modules, int side, QRMatrix& matrix)
{
#if (defined(__x86_64__) || defined(__i386__)) && !defined(__POPCNT__)
    if (__builtin_cpu_supports("popcnt"))
        return qrMaskBestWithPopcount<N>(modules, side, matrix);
#endif
    qrMaskBest<N>(modules, side, matrix);
}

} // namespace

int QREncoder::patternPenalty(const QRMatrix& matrix)
{
    if (matrix.size <= 0 || matrix.size > 177 || matrix.modules.size() != std::size_t(matrix.size) * std::size_t(matrix.size))
        return 0;
    if (matrix.size + 8 <= 64)
        return qrMatrixPatternPenalty<1>(matrix);
    if (matrix.size + 8 <= 128)
        return qrMatrixPatternPenalty<2>(matrix);
    return qrMatrixPatternPenalty<3>(matrix);
}

int QREncoder::version(int bytes)
{
    for (int version = 1; version <= 40; ++version)
        if (bytes <= qrCapacityBytes(version))
            return version;
    return 0;
}

std::optional<QRMatrix> QREncoder::encode(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > maximumBytes)
        return std::nullopt;
    const int chosen = version(int(bytes.size()));
    if (chosen == 0)
        return std::nullopt;
    QRFrame frame(chosen);
    frame.drawFunctionPatterns();
    frame.placeData(qrCodewords(qrDataCodewordsOf(bytes, chosen), chosen));
    const int side = frame.side();
    // Lines as bits in the fewest words that leave eight bits to spare.
    QRMatrix matrix;
    if (side + 8 <= 64)
        qrMaskBestCounted<1>(frame.modules(), side, matrix);
    else if (side + 8 <= 128)
        qrMaskBestCounted<2>(frame.modules(), side, matrix);
    else
        qrMaskBestCounted<3>(frame.modules(), side, matrix);
    return matrix;
}

} // namespace Features::QRCode
