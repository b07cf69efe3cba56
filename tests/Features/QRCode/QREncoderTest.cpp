#include "Features/QRCode/QREncoder.h"

#include <qrencode.h>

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
        switch (kind % 4) {
        case 0: // any byte
            bytes[i] = char(random() & 0xFF);
            break;
        case 1: // a link's characters
            bytes[i] = "https://example.org/a?b=c&d=0123456789"[random() % 38];
            break;
        case 2: // one byte over and over
            bytes[i] = 'x';
            break;
        default: // UTF-8 text's high bytes
            bytes[i] = char(0xC0 | (random() & 0x3F));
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
        for (int variant = 0; variant < 2; ++variant, ++kind) {
            const QByteArray bytes = payloadOf(length, kind, random);
            SCOPED_TRACE(testing::Message() << length << " bytes of kind " << kind % 4);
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

} // namespace
