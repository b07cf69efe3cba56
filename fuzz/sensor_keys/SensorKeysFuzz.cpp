#include "FuzzTarget.h"

#include "Core/Readings/Hardware/SensorChipConnection.h"
#include "Platform/Hardware/SensorChip.h"
#include "Platform/Hardware/SensorKeyRecord.h"

namespace {

// A controller that answers each call with the input's next 80 bytes, and
// fails the call once they run out.
class ReplayingSensorChip : public Platform::SensorChip {
public:
    explicit ReplayingSensorChip(QByteArray replies) : m_replies(std::move(replies)) {}

    bool isPresent() override { return true; }
    int open() override { return 0; }
    std::optional<QByteArray> call(const QByteArray&) override
    {
        if (m_at + Platform::SensorKeyRecord::recordSize > m_replies.size())
            return std::nullopt;
        const QByteArray reply = m_replies.mid(m_at, Platform::SensorKeyRecord::recordSize);
        m_at += Platform::SensorKeyRecord::recordSize;
        return reply;
    }

private:
    QByteArray m_replies;
    qsizetype m_at = 0;
};

} // namespace

// The key listing trusts nothing the controller answers: a count, a key, a value.
TESSARY_FUZZ_TARGET(SensorKeys)
{
    ReplayingSensorChip controller(fuzzBytes(data, size));
    const auto connection = Core::SensorChipConnection::open(controller);
    if (!connection)
        return 0;
    for (const QString& key : connection->allKeys()) {
        if (const auto info = connection->info(key)) {
            if (const auto value = connection->value(key, *info))
                value->doubleValue();
        }
    }
    return 0;
}
