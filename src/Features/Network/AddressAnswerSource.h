#pragma once

#include "Features/Network/NetworkDetails.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>
#include <optional>

namespace Features::Network {

// A typed "my ip" and its variants: the local address, which Return copies,
// and a row that looks up the public address once and copies it. The
// connection's details are read at most once in any two seconds, however
// fast the query changes; the public address is never kept.
class AddressAnswerSource : public Shell::PaletteSource {
public:
    using Found = std::function<void(std::optional<QString>)>;
    // Milliseconds on a clock nobody sets.
    using Elapsed = std::function<qint64()>;

    struct Parts {
        // The connection now, without the Wi-Fi name.
        std::function<NetworkDetails()> details;
        // The resolver asked for the public address, as the settings name it.
        std::function<QString()> probeAddress;
        // One lookup of the public address; `found` comes once, on the GUI thread.
        std::function<void(Found found)> lookUpPublicIP;
        std::function<void(const QString&)> copy;
        std::function<void(const QString& text, const QString& symbol)> overlay;
        std::function<void(const QString& text)> failure;
        Elapsed elapsed = {};
    };

    static constexpr qint64 freshForMs = 2000;

    explicit AddressAnswerSource(Parts parts);

    std::optional<Rows> answer(const QString& query) override;

    // The twelve queries, written as the normalised text reads them.
    static bool isAddressQuery(const QString& normalised);
    static Rows rows(const NetworkDetails& details, bool publicFirst, const Parts& parts);

private:
    const NetworkDetails& details();

    Parts m_parts;
    std::optional<qint64> m_readAt;
    NetworkDetails m_details;
};

} // namespace Features::Network
