#pragma once

#include "Platform/Displays/DdcDisplays.h"

#include <mutex>
#include <vector>

namespace Platform::Linux {

// DDC/CI through libddcutil. Reaching /dev/i2c-* needs the i2c-dev module and
// the person in the i2c group (or ddcutil's udev rule); without them no
// display is found and every external display is dimmed in software.
class LibddcutilDisplays : public DdcDisplays {
public:
    LibddcutilDisplays();
    ~LibddcutilDisplays() override;

    QList<QByteArray> edids() override;
    std::optional<DdcReply> query(int display, uint8_t code) override;
    bool set(int display, uint8_t code, uint16_t value) override;

private:
    void* handle(int display);
    void closeAll();

    std::mutex m_lock;
    void* m_list = nullptr;
    std::vector<void*> m_handles;
};

} // namespace Platform::Linux
