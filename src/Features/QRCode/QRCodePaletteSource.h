#pragma once

#include "Features/QRCode/QRContent.h"
#include "Features/QRCode/QRMatrix.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>

namespace Features::QRCode {

// The typed step that answers "qr" or "qr code" and a network, a link or a
// text with one row showing the finished code: Return copies it as PNG,
// Ctrl+Return saves it in the download folder, and the verbs copy it as SVG
// or show it in Large Type. A code that cannot be made gives one row saying
// why, which does not run. GUI thread.
class QRCodePaletteSource : public Shell::PaletteSource {
public:

    struct Hooks {
        std::function<QString()> saveFolder;
        std::function<void(const QRMatrix&)> copyImage;
        std::function<void(const QString& svg)> copySVG;
        std::function<void(const QRMatrix&, const QRContent&, const QString& folder)> save;
        std::function<void(const QString&)> largeType;
    };

    explicit QRCodePaletteSource(Hooks hooks);

    std::optional<Rows> answer(const QString& query) override;

    // No rows when the query is not a QR request.
    static std::optional<Rows> rows(const QString& query, int top, const Hooks& hooks);

    // The person's download folder, or "Downloads" in the home folder when
    // the desktop names none.
    static QString downloadFolder();

private:
    Hooks m_hooks;
};

} // namespace Features::QRCode
