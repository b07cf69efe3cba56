#pragma once

#include <QByteArray>

#include <optional>

namespace Platform {

// The machine's sensor chip, spoken to in 80-byte
// parameter records (see SensorKeyRecord). Calls block their thread until the
// chip answers and may come from several threads at once.
class SensorChip {
public:
    virtual ~SensorChip() = default;

    // Whether the machine has a chip at all.
    virtual bool isPresent() = 0;
    // Opens a client of it for this process: 0, or the code of the refusal.
    virtual int open() = 0;
    // One exchange: the reply record, or nothing when the call itself fails.
    virtual std::optional<QByteArray> call(const QByteArray& request) = 0;
};

} // namespace Platform
