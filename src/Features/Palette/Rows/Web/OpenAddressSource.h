#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <QUrl>

#include <functional>

namespace Features::Palette {

// A typed web address ("example.com", "https://…"): one row that opens it in
// the default browser. The other typed commands (volume, brightness,
// keeping awake, ports, sharing, uninstalling) pass on to the sources that
// own those services.
class OpenAddressSource : public Shell::PaletteSource {
public:
    // Opens an address in the default browser.
    using Open = std::function<void(const QUrl&)>;

    explicit OpenAddressSource(Open open);

    std::optional<Rows> answer(const QString& query) override;

    static Shell::Action row(const QUrl& address, const Open& open);
    // Only http and https addresses are ever opened from typed text.
    static bool isWebAddress(const QUrl& address);

private:
    Open m_open;
};

} // namespace Features::Palette
