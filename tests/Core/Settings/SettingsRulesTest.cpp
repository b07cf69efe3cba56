#include "Core/Settings/SettingsRules.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

const QString recordKey = QStringLiteral("some.record");

class SettingsRulesTest : public ::testing::Test {
protected:
    // Decodes the bytes as their length, counting each decoding.
    qsizetype lengthOf(const QString& slot) const
    {
        return rules.record<qsizetype>(recordKey, slot, -1, [this](const QByteArray& bytes) {
            ++decodings;
            return std::optional<qsizetype>(bytes.size());
        });
    }

    Platform::Fake::FakeUserDefaults fake;
    Core::SettingsRules rules{fake};
    mutable std::atomic<int> decodings = 0;
};

} // namespace

TEST_F(SettingsRulesTest, ARecordIsDecodedOncePerStoredBytesAndSlot)
{
    EXPECT_EQ(lengthOf(recordKey), -1);
    EXPECT_EQ(decodings, 0);

    fake.setObject(recordKey, QByteArray("abc"));
    EXPECT_EQ(lengthOf(recordKey), 3);
    EXPECT_EQ(lengthOf(recordKey), 3);
    EXPECT_EQ(decodings, 1);

    // Another slot over the same key keeps its own decoded form.
    EXPECT_EQ(lengthOf(QStringLiteral("some.record other form")), 3);
    EXPECT_EQ(decodings, 2);

    fake.setObject(recordKey, QByteArray("abcdef"));
    EXPECT_EQ(lengthOf(recordKey), 6);
    EXPECT_EQ(lengthOf(recordKey), 6);
    EXPECT_EQ(decodings, 3);

    // A slot read as another type decodes afresh rather than misreading.
    const QString asText = rules.record<QString>(recordKey, recordKey, QString(), [](const QByteArray& bytes) {
        return std::optional(QString::fromUtf8(bytes));
    });
    EXPECT_EQ(asText, QStringLiteral("abcdef"));
    EXPECT_EQ(lengthOf(recordKey), 6);
}

TEST_F(SettingsRulesTest, RecordsReadFromManyThreadsWhileTheBytesChange)
{
    fake.setObject(recordKey, QByteArray("ab"));
    std::atomic<int> running = 4;
    std::atomic<int> misreads = 0;
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 4; ++reader) {
        readers.emplace_back([&, reader] {
            // Many slots, so that the kept forms grow while others read them.
            for (int read = 0; read < 20000; ++read) {
                const qsizetype length = lengthOf(QStringLiteral("slot %1").arg((read + reader * 7) % 500));
                if (length != 2 && length != 5)
                    ++misreads;
            }
            --running;
        });
    }
    for (int write = 0; running > 0; ++write)
        fake.setObject(recordKey, write % 2 ? QByteArray("ab") : QByteArray("abcde"));
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(misreads, 0);
}
