#pragma once

#include "Platform/Displays/DdcDisplays.h"

#include <QHash>

#include <chrono>
#include <mutex>

namespace Platform::Fake {

// Displays on a pretend I2C bus: each answers with the levels a test gives
// it, and every write takes `writeTime`, as a real bus does.
class FakeDdcDisplays : public DdcDisplays {
public:
    struct Write {
        int display = 0;
        uint8_t code = 0;
        uint16_t value = 0;
    };

    void setDisplays(QList<QByteArray> edids);
    void setLevel(int display, uint8_t code, DdcReply reply);
    void setWriteTime(std::chrono::milliseconds time) { m_writeTime = time; }
    QList<Write> writes() const;
    int queries() const;
    // How often the bus was scanned for displays.
    int scans() const;

    QList<QByteArray> edids() override;
    std::optional<DdcReply> query(int display, uint8_t code) override;
    bool set(int display, uint8_t code, uint16_t value) override;

private:
    mutable std::mutex m_lock;
    QList<QByteArray> m_edids;
    QHash<int, DdcReply> m_replies;
    QList<Write> m_writes;
    int m_queries = 0;
    int m_scans = 0;
    std::chrono::milliseconds m_writeTime{0};
    bool m_failsWrites = false;
};

} // namespace Platform::Fake
