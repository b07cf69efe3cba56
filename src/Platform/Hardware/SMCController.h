#pragma once

#include <QByteArray>

#include <optional>

namespace Platform {

// The machine's system management controller, spoken to in 80-byte
// parameter records (see SMCKeyData). Calls block their thread until the
// controller answers and may come from several threads at once.
class SMCController {
public:
    virtual ~SMCController() = default;

    // Whether the machine has a controller at all.
    virtual bool isPresent() = 0;
    // Opens a client of it for this process: 0, or the code of the refusal.
    virtual int open() = 0;
    // One exchange: the reply record, or nothing when the call itself fails.
    virtual std::optional<QByteArray> call(const QByteArray& request) = 0;
};

} // namespace Platform
