#include "Features/QRCode/QREncoder.h"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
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
    std::array<std::uint8_t, 512> exp{};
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

std::vector<std::uint8_t> qrRemainder(const std::uint8_t* data, int length, const std::vector<std::uint8_t>& generator)
{
    const std::size_t degree = generator.size();
    std::vector<std::uint8_t> remainder(degree, 0);
    for (int i = 0; i < length; ++i) {
        const std::uint8_t factor = data[i] ^ remainder[0];
        for (std::size_t j = 0; j + 1 < degree; ++j)
            remainder[j] = remainder[j + 1];
        remainder[degree - 1] = 0;
        if (factor == 0)
            continue;
        const int logFactor = qrField.log[factor];
        for (std::size_t j = 0; j < degree; ++j) {
            if (generator[j] != 0)
                remainder[j] ^= qrField.exp[std::size_t(qrField.log[generator[j]] + logFactor)];
        }
    }
    return remainder;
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
    for (char byte : bytes)
        append(std::uint8_t(byte), 8);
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
        // Level M is 00; BCH(15, 5) and the fixed mask 0x5412.
        const int data = mask;
        int remainder = data;
        for (int i = 0; i < 10; ++i)
            remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
        const int bits = ((data << 10) | remainder) ^ 0x5412;
        const auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
        for (int i = 0; i <= 5; ++i)
            set(i, 8, bit(i));
        set(7, 8, bit(6));
        set(8, 8, bit(7));
        set(8, 7, bit(8));
        for (int i = 9; i < 15; ++i)
            set(8, 14 - i, bit(i));
        for (int i = 0; i < 8; ++i)
            set(8, m_side - 1 - i, bit(i));
        for (int i = 8; i < 15; ++i)
            set(m_side - 15 + i, 8, bit(i));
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
                    if (index < bits && ((codewords[index >> 3] >> (7 - (index & 7))) & 1))
                        module = qrDark;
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

bool qrMaskHits(int mask, int row, int column)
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

// Rules 1 and 3 over one line's runs. Runs alternate light and dark,
// starting with light; a line that starts dark begins with an empty light run.
int qrRunPenalty(const int* runs, int count)
{
    int penalty = 0;
    for (int i = 0; i < count; ++i) {
        if (runs[i] >= 5)
            penalty += 3 + (runs[i] - 5);
        // A dark run of three units between 1:1 dark-light pairs each side,
        // with four units of light on at least one side or the symbol's edge.
        if ((i & 1) && i >= 3 && i < count - 2 && runs[i] % 3 == 0) {
            const int unit = runs[i] / 3;
            if (runs[i - 2] == unit && runs[i - 1] == unit && runs[i + 1] == unit && runs[i + 2] == unit) {
                if (i == 3 || runs[i - 3] >= 4 * unit || i + 4 >= count || runs[i + 3] >= 4 * unit)
                    penalty += 40;
            }
        }
    }
    return penalty;
}

int qrLinePenalty(const std::uint8_t* line, int side, std::ptrdiff_t stride, int* runs)
{
    int count = 0;
    std::uint8_t previous = line[0] & qrDark;
    if (previous) {
        runs[0] = -1;
        count = 1;
    }
    runs[count] = 1;
    for (int i = 1; i < side; ++i) {
        const std::uint8_t module = line[std::ptrdiff_t(i) * stride] & qrDark;
        if (module != previous) {
            runs[++count] = 1;
            previous = module;
        } else {
            ++runs[count];
        }
    }
    return qrRunPenalty(runs, count + 1);
}

int qrPenalty(const std::vector<std::uint8_t>& modules, int side)
{
    int penalty = 0;
    int dark = 0;
    for (std::uint8_t module : modules)
        dark += module & qrDark;
    const int area = side * side;
    const int percent = (200 * dark + area) / area / 2;
    penalty += std::abs(percent - 50) / 5 * 10;
    for (int row = 1; row < side; ++row) {
        const std::uint8_t* above = modules.data() + std::size_t((row - 1) * side);
        const std::uint8_t* here = above + side;
        for (int column = 1; column < side; ++column) {
            const int all = here[column] & here[column - 1] & above[column] & above[column - 1] & qrDark;
            const int any = (here[column] | here[column - 1] | above[column] | above[column - 1]) & qrDark;
            if (all || !any)
                penalty += 3;
        }
    }
    std::array<int, 178> runs{};
    for (int row = 0; row < side; ++row)
        penalty += qrLinePenalty(modules.data() + std::size_t(row * side), side, 1, runs.data());
    for (int column = 0; column < side; ++column)
        penalty += qrLinePenalty(modules.data() + column, side, side, runs.data());
    return penalty;
}

} // namespace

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
    const std::vector<std::uint8_t> unmasked = frame.modules();
    std::vector<std::uint8_t> best;
    int lowest = INT_MAX;
    for (int mask = 0; mask < 8; ++mask) {
        std::vector<std::uint8_t>& modules = frame.modules();
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                const std::size_t at = std::size_t(row * side + column);
                modules[at] = unmasked[at];
                if (!(unmasked[at] & qrFunction) && qrMaskHits(mask, row, column))
                    modules[at] ^= qrDark;
            }
        }
        frame.drawFormat(mask);
        const int penalty = qrPenalty(modules, side);
        // The first of equal penalties wins.
        if (penalty < lowest) {
            lowest = penalty;
            best = modules;
        }
    }
    QRMatrix matrix;
    matrix.size = side;
    matrix.modules.resize(best.size());
    for (std::size_t i = 0; i < best.size(); ++i)
        matrix.modules[i] = (best[i] & qrDark) != 0;
    return matrix;
}

} // namespace Features::QRCode
