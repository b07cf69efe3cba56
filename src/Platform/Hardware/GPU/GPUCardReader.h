#pragma once

#include "Platform/Hardware/GPU/GPUDetails.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Platform::Linux {

class KeptGPUCard;

// The figures of the first card under /sys/class/drm that gives any, as the
// cards are numbered. The cards are listed and the one found is kept; they
// are listed again only once the listing is a minute old or the kept card
// stops reading, so a machine without a GPU lists no folder every second.
class GPUCardReader {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::minutes listingLife{1};

    GPUCardReader(QString drmFolder, Clock now);
    ~GPUCardReader();

    std::optional<GPUDetails> read();

private:
    std::optional<GPUDetails> listCards(std::chrono::steady_clock::time_point now);
    QStringList cardFolders() const;

    QString m_drm;
    Clock m_now;
    std::optional<std::chrono::steady_clock::time_point> m_listedAt;
    std::unique_ptr<KeptGPUCard> m_card;
};

} // namespace Platform::Linux
