#include "Features/QRCode/QREncoder.h"

#include <qrencode.h>

// libqrencode's own scoring of rules 1 to 3, which its shared library exports.
extern "C" int Mask_evaluateSymbol(int width, unsigned char* frame);

#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>

namespace {

using Features::QRCode::QREncoder;
using Features::QRCode::QRMatrix;

// libqrencode's code for the same bytes, level M, byte mode: the reference.
QRMatrix referenceMatrix(const QByteArray& bytes)
{
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    QRMatrix matrix;
    if (!code)
        return matrix;
    matrix.size = code->width;
    matrix.modules.resize(std::size_t(code->width) * std::size_t(code->width));
    for (std::size_t i = 0; i < matrix.modules.size(); ++i)
        matrix.modules[i] = (code->data[i] & 1) != 0;
    return matrix;
}

// The mask the code's first format copy names (level M leaves mask bits 2–0).
int maskOf(const QRMatrix& matrix)
{
    int bits = 0;
    for (int column = 0; column < 5; ++column)
        bits |= int(matrix.dark(8, column)) << (14 - column);
    return ((bits ^ 0x5412) >> 10) & 7;
}

QByteArray payloadOf(int length, int kind, std::mt19937& random)
{
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i) {
        switch (kind % 5) {
        case 0: // any byte
            bytes[i] = char(random() & 0xFF);
            break;
        case 1: // a link's characters
            bytes[i] = "https://example.org/a?b=c&d=0123456789"[random() % 38];
            break;
        case 2: // one byte over and over
            bytes[i] = 'x';
            break;
        case 3: // UTF-8 text's high bytes
            bytes[i] = char(0xC0 | (random() & 0x3F));
            break;
        default: // long stretches of one colour, for wide finder-like runs
            bytes[i] = (i / (1 + int(random() % 3))) % 2 ? char(0xFF) : char(0x00);
            break;
        }
    }
    return bytes;
}

TEST(QREncoder, VersionsHoldTheirLevelMByteCapacities)
{
    EXPECT_EQ(QREncoder::version(1), 1);
    EXPECT_EQ(QREncoder::version(14), 1);
    EXPECT_EQ(QREncoder::version(15), 2);
    EXPECT_EQ(QREncoder::version(180), 9);
    EXPECT_EQ(QREncoder::version(181), 10);
    EXPECT_EQ(QREncoder::version(213), 10); // from version 10, the count takes 16 bits
    EXPECT_EQ(QREncoder::version(214), 11);
    EXPECT_EQ(QREncoder::version(2331), 40);
    EXPECT_EQ(QREncoder::version(2332), 0);
    EXPECT_FALSE(QREncoder::encode(QByteArray()));
    EXPECT_FALSE(QREncoder::encode(QByteArray(2332, 'x')));
}

// Every version at the lengths that just fill it and just spill over, each
// with other kinds of bytes, module for module as libqrencode makes them:
// the same blocks, placement and mask choice.
TEST(QREncoder, MatricesMatchLibqrencodeModuleForModule)
{
    std::mt19937 random(2718);
    std::set<int> masks;
    int kind = 0;
    std::vector<int> lengths{1, 2, 3, 7, 13, 300};
    for (int bytes = 1; bytes <= QREncoder::maximumBytes; ++bytes) {
        if (QREncoder::version(bytes) != QREncoder::version(bytes + 1)) {
            lengths.push_back(bytes);
            if (bytes < QREncoder::maximumBytes)
                lengths.push_back(bytes + 1);
        }
    }
    for (int length : lengths) {
        for (int variant = 0; variant < 3; ++variant, ++kind) {
            const QByteArray bytes = payloadOf(length, kind, random);
            SCOPED_TRACE(testing::Message() << length << " bytes of kind " << kind % 5);
            const std::optional<QRMatrix> ours = QREncoder::encode(bytes);
            const QRMatrix theirs = referenceMatrix(bytes);
            ASSERT_TRUE(ours);
            ASSERT_EQ(ours->size, theirs.size);
            ASSERT_EQ(ours->size, 17 + 4 * QREncoder::version(length));
            EXPECT_EQ(maskOf(*ours), maskOf(theirs));
            EXPECT_TRUE(*ours == theirs);
            masks.insert(maskOf(theirs));
        }
    }
    // The table reaches every mask, so the penalty rules are all exercised.
    EXPECT_EQ(masks.size(), 8u);
}

// Lines of runs of every length, with finder-like patterns of units 1 to 4
// dropped in at the start, the middle and the end, scored as libqrencode
// scores them. Masks rarely leave units of two or more in a real code.
TEST(QREncoder, PatternPenaltyScoresAsLibqrencode)
{
    std::mt19937 random(31415);
    for (int size : {21, 25, 55, 57, 69, 119, 121, 177}) {
        for (int trial = 0; trial < 30; ++trial) {
            QRMatrix matrix;
            matrix.size = size;
            matrix.modules.resize(std::size_t(size) * std::size_t(size));
            for (int row = 0; row < size; ++row) {
                std::vector<std::uint8_t> line;
                std::uint8_t colour = std::uint8_t(random() & 1);
                while (int(line.size()) < size) {
                    line.insert(line.end(), std::size_t(1 + random() % 9), colour);
                    colour ^= 1;
                }
                // Light, then dark:light:dark×3:light:dark in units, then light.
                const int unit = 1 + int(random() % 4);
                const int lightBefore = int(random() % (5 * unit));
                const int lightAfter = int(random() % (5 * unit));
                std::vector<std::uint8_t> pattern(std::size_t(lightBefore), 0);
                for (const auto& [length, dark] : {std::pair{1, 1}, {1, 0}, {3, 1}, {1, 0}, {1, 1}})
                    pattern.insert(pattern.end(), std::size_t(length * unit), std::uint8_t(dark));
                pattern.insert(pattern.end(), std::size_t(lightAfter), 0);
                if (int(pattern.size()) <= size) {
                    const int free = size - int(pattern.size());
                    const int at = std::array{0, free, int(random() % (free + 1))}[random() % 3];
                    std::copy(pattern.begin(), pattern.end(), line.begin() + at);
                }
                std::copy(line.begin(), line.begin() + size, matrix.modules.begin() + std::ptrdiff_t(row * size));
            }
            std::vector<unsigned char> frame(matrix.modules.begin(), matrix.modules.end());
            SCOPED_TRACE(testing::Message() << size << " modules, trial " << trial);
            ASSERT_EQ(QREncoder::patternPenalty(matrix), Mask_evaluateSymbol(size, frame.data()));
        }
    }
}

} // namespace
