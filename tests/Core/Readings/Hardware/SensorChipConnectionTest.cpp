#include "Core/Readings/Hardware/SensorChipConnection.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Hardware/Fake/FakeSensorChip.h"

#include <QtEndian>

#include <gtest/gtest.h>

using Platform::Fake::FakeBackends;
using Platform::Fake::FakeSensorChip;

// The records below are written out byte by byte in the machine's order.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int value : values)
        result.append(char(value));
    return result;
}

// An 80-byte record holding `values` from `offset` on, zero elsewhere.
QByteArray record(std::initializer_list<std::pair<int, QByteArray>> fields)
{
    QByteArray result(80, '\0');
    for (const auto& [offset, values] : fields)
        result.replace(offset, values.size(), values);
    return result;
}

class SensorChipConnectionTest : public ::testing::Test {
protected:
    std::unique_ptr<Core::SensorChipConnection> connection() { return Core::SensorChipConnection::open(m_controller); }
    static Platform::Fake::FakeLogSink& log() { return FakeBackends::installed().fakeLogSink(); }

    FakeSensorChip m_controller;
};

struct DecodingCase {
    const char* type;
    QByteArray bytes;
    std::optional<double> expected;
};

} // namespace

TEST(SensorChipValueTest, DecodesEveryDataTypeFromItsBytes)
{
    const DecodingCase cases[] = {
        {"flt ", bytes({0x00, 0x00, 0x28, 0x42}), 42.0},
        {"flt ", bytes({0x00, 0x00, 0x44, 0xC1}), -12.25},
        {"flt ", bytes({0x00, 0x00, 0x28, 0x42, 0x99}), 42.0},
        {"flt ", bytes({0x00, 0x28, 0x42}), std::nullopt},
        {"ui8 ", bytes({0x2A}), 42},
        {"ui8 ", QByteArray(), 0},
        {"ui16", bytes({0x01, 0x00}), 256},
        {"ui32", bytes({0x00, 0x00, 0x01, 0x00}), 256},
        {"ui64", bytes({0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00}), 4294967296.0},
        {"si8 ", bytes({0xFF}), -1},
        {"si8 ", bytes({0x7F}), 127},
        {"si8 ", QByteArray(), std::nullopt},
        {"si16", bytes({0xFF, 0xFE}), -2},
        {"si16", bytes({0x01}), std::nullopt},
        {"sp78", bytes({0x2A, 0x80}), 42.5},
        {"sp78", bytes({0xFF, 0x80}), -0.5},
        {"sp78", bytes({0xE7, 0x40}), -24.75},
        {"sp78", bytes({0x2A}), std::nullopt},
        {"fpe2", bytes({0x1F, 0x40}), 2000},
        {"fpe2", bytes({0x00, 0x03}), 0.75},
        {"fpe2", bytes({0x1F}), std::nullopt},
        {"fp88", bytes({0x01, 0x80}), 1.5},
        {"fp88", bytes({0xFF, 0xFF}), 255.99609375},
        {"fp88", QByteArray(), std::nullopt},
        {"ui8", bytes({0x2A}), std::nullopt},
        {"ch8*", bytes({0x41}), std::nullopt},
        {"", bytes({0x2A}), std::nullopt},
    };
    for (const DecodingCase& test : cases) {
        const Core::SensorChipConnection::Value value{QStringLiteral("TEST"), QString::fromLatin1(test.type), test.bytes};
        EXPECT_EQ(value.doubleValue(), test.expected) << test.type << " " << test.bytes.toHex(' ').constData();
    }
}

TEST_F(SensorChipConnectionTest, RequestsAreTheControllersParameterRecords)
{
    m_controller.setKey(QStringLiteral("TC0P"), QStringLiteral("sp78"), bytes({0x2A, 0x80}));
    auto chip = connection();
    const auto info = chip->info(QStringLiteral("TC0P"));
    ASSERT_EQ(info, (Core::SensorChipConnection::KeyInfo{2, QStringLiteral("sp78")}));
    EXPECT_EQ(chip->value(QStringLiteral("TC0P"), *info)->doubleValue(), 42.5);

    const QByteArray key = bytes({0x50, 0x30, 0x43, 0x54}); // "TC0P", first character most significant
    EXPECT_EQ(m_controller.requests(), (QList<QByteArray>{
                                           record({{0, key}, {42, bytes({9})}}),
                                           record({{0, key}, {28, bytes({2, 0, 0, 0})}, {42, bytes({5})}}),
                                       }));
}

TEST_F(SensorChipConnectionTest, RepliesAreReadFromTheirRecords)
{
    m_controller.setAnswer([](const QByteArray& request) -> std::optional<QByteArray> {
        if (request[42] == 9)
            return record({{28, bytes({3, 0, 0, 0})}, {32, bytes({0x38, 0x37, 0x70, 0x73})}}); // "sp78"
        return record({{48, bytes({0xFF, 0x80, 0x11, 0x22})}});
    });
    auto chip = connection();
    const auto info = chip->info(QStringLiteral("TB0T"));
    EXPECT_EQ(info, (Core::SensorChipConnection::KeyInfo{3, QStringLiteral("sp78")}));
    const auto value = chip->value(QStringLiteral("TB0T"), *info);
    EXPECT_EQ(value->key, QStringLiteral("TB0T"));
    EXPECT_EQ(value->bytes, bytes({0xFF, 0x80, 0x11}));
    EXPECT_EQ(value->doubleValue(), -0.5);
    EXPECT_EQ(chip->value(QStringLiteral("TB0T"), {0, QStringLiteral("sp78")})->bytes, QByteArray());
    EXPECT_EQ(chip->value(QStringLiteral("TB0T"), {200, QStringLiteral("sp78")})->bytes.size(), 32);
}

TEST_F(SensorChipConnectionTest, UnprintableTypesAreEmptyAndDecodeToNothing)
{
    m_controller.setAnswer([](const QByteArray&) -> std::optional<QByteArray> {
        return record({{28, bytes({2, 0, 0, 0})}, {32, bytes({0x38, 0x01, 0x70, 0x73})}, {48, bytes({0x2A, 0x80})}});
    });
    auto chip = connection();
    const auto info = chip->info(QStringLiteral("TC0P"));
    EXPECT_EQ(info, (Core::SensorChipConnection::KeyInfo{2, QString()}));
    EXPECT_EQ(chip->value(QStringLiteral("TC0P"), *info)->doubleValue(), std::nullopt);
}

TEST_F(SensorChipConnectionTest, FailedExchangesGiveNothing)
{
    const std::optional<QByteArray> replies[] = {
        std::nullopt,                                                  // the call itself failed
        record({{28, bytes({2, 0, 0, 0})}, {40, bytes({132})}}),      // the controller's result is not 0
        record({{32, bytes({0x38, 0x37, 0x70, 0x73})}}),               // a size of 0
        QByteArray(79, '\0'),                                          // not a record
    };
    for (const auto& reply : replies) {
        m_controller.setAnswer([reply](const QByteArray&) { return reply; });
        EXPECT_FALSE(connection()->info(QStringLiteral("TC0P")));
    }
    m_controller.setAnswer([](const QByteArray&) { return record({{40, bytes({1})}}); });
    EXPECT_FALSE(connection()->value(QStringLiteral("TC0P"), {2, QStringLiteral("sp78")}));
}

TEST_F(SensorChipConnectionTest, KeysThatAreNotFourBytesAskNothing)
{
    auto chip = connection();
    for (const QString& key : {QStringLiteral("TC0"), QStringLiteral("TC0PX"), QString()}) {
        EXPECT_FALSE(chip->info(key));
        EXPECT_FALSE(chip->value(key, {2, QStringLiteral("sp78")}));
    }
    EXPECT_TRUE(m_controller.requests().isEmpty());
}

TEST_F(SensorChipConnectionTest, AllKeysAsksEachIndexAndSkipsFailuresAndUnprintableKeys)
{
    m_controller.setAnswer([](const QByteArray& request) -> std::optional<QByteArray> {
        switch (request[42]) {
        case 9: return record({{28, bytes({4, 0, 0, 0})}, {32, bytes({0x32, 0x33, 0x69, 0x75})}}); // "ui32"
        case 5: return record({{48, bytes({0, 0, 0, 4})}});
        default: break;
        }
        switch (request[44]) {
        case 0: return record({{0, bytes({0x50, 0x30, 0x43, 0x54})}}); // "TC0P"
        case 1: return record({{40, bytes({132})}});
        case 2: return record({{0, bytes({0x50, 0x30, 0x43, 0x09})}});
        default: return record({{0, bytes({0x63, 0x41, 0x30, 0x46})}}); // "F0Ac"
        }
    });
    EXPECT_EQ(connection()->allKeys(), (QStringList{QStringLiteral("TC0P"), QStringLiteral("F0Ac")}));
}

TEST_F(SensorChipConnectionTest, AllKeysListsTheControllersKeysInOrder)
{
    m_controller.setKey(QStringLiteral("TC0P"), QStringLiteral("sp78"), bytes({0x2A, 0x80}));
    m_controller.setKey(QStringLiteral("F0Ac"), QStringLiteral("flt "), bytes({0, 0, 0, 0}));
    EXPECT_EQ(connection()->allKeys(), (QStringList{QStringLiteral("#KEY"), QStringLiteral("F0Ac"), QStringLiteral("TC0P")}));
}

TEST_F(SensorChipConnectionTest, AllKeysStopsAtTheMostARealControllerHas)
{
    for (const quint32 count : {5000u, 842230133u, 0xFFFFFFFFu}) {
        m_controller.setAnswer([count](const QByteArray& request) -> std::optional<QByteArray> {
            switch (request[42]) {
            case 9: return record({{28, bytes({4, 0, 0, 0})}, {32, bytes({0x32, 0x33, 0x69, 0x75})}}); // "ui32"
            case 5: return record({{48, bytes({int(count >> 24), int(count >> 16) & 0xff, int(count >> 8) & 0xff, int(count & 0xff)})}});
            default: return record({{0, bytes({0x50, 0x30, 0x43, 0x54})}}); // "TC0P"
            }
        });
        EXPECT_EQ(connection()->allKeys().size(), 4096) << count;
    }
}

TEST_F(SensorChipConnectionTest, AllKeysIsEmptyWithoutAPositiveCount)
{
    for (const QByteArray& count : {bytes({0, 0, 0, 0}), bytes({0xFF, 0xFF})}) {
        m_controller.setAnswer([count](const QByteArray& request) -> std::optional<QByteArray> {
            return request[42] == 9 ? record({{28, bytes({quint8(count.size()), 0, 0, 0})}, {32, bytes({0x20, 0x38, 0x69, 0x73})}}) // "si8 "
                                    : record({{48, count}});
        });
        EXPECT_TRUE(connection()->allKeys().isEmpty());
    }
}

TEST_F(SensorChipConnectionTest, NoControllerOrARefusalGiveNoConnectionAndSayWhy)
{
    log().clear();
    m_controller.setPresent(false);
    EXPECT_EQ(connection(), nullptr);
    m_controller.setPresent(true);
    m_controller.setOpenFailure(-536870207);
    EXPECT_EQ(connection(), nullptr);
    EXPECT_EQ(log().messages(), (QStringList{QStringLiteral("No hardware sensors (hwmon) on this computer"),
                                             QStringLiteral("The hardware sensors could not be opened: -536870207")}));
}
