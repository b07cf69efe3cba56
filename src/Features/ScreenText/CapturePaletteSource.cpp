#include "Features/ScreenText/CapturePaletteSource.h"

namespace Features::ScreenText {

const QString CapturePaletteSource::noSessionRequirement = QStringLiteral("Needs an X11 session");
const QString CapturePaletteSource::noImageRequirement = QStringLiteral("No image on the clipboard");

CapturePaletteSource::CapturePaletteSource(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

QString CapturePaletteSource::description(CaptureFollowUp followUp)
{
    switch (followUp) {
    case CaptureFollowUp::actions:
        return QStringLiteral("Show what to do with it");
    case CaptureFollowUp::copy:
        return QStringLiteral("Copy to the clipboard");
    case CaptureFollowUp::save:
        return QStringLiteral("Save to the screenshots folder");
    case CaptureFollowUp::pin:
        return QStringLiteral("Pin it on screen");
    case CaptureFollowUp::annotate:
        return QStringLiteral("Open it to annotate");
    case CaptureFollowUp::text:
        return QStringLiteral("Copy the text in it");
    case CaptureFollowUp::code:
        return QStringLiteral("Read the QR code in it");
    }
    return {};
}

Shell::PaletteSource::Rows CapturePaletteSource::rows(const Shell::PaletteOpening&)
{
    const std::optional<QString> recording =
        m_hooks.canRecordScreen && m_hooks.canRecordScreen() ? std::nullopt : std::optional(noSessionRequirement);
    const QStringList captureWords{QStringLiteral("screenshot"), QStringLiteral("capture"), QStringLiteral("screen shot"),
                                   QStringLiteral("snap"), QStringLiteral("grab"), QStringLiteral("cleanshot")};
    const auto capture = [capture = m_hooks.capture](CaptureMode mode, std::optional<CaptureFollowUp> then) {
        return [capture, mode, then] {
            if (capture)
                capture(mode, then);
        };
    };
    const CaptureFollowUp stored = m_hooks.storedFollowUp ? m_hooks.storedFollowUp() : CaptureFollowUp::actions;
    Rows rows;

    struct Mode {
        CaptureMode mode;
        const char* name;
        const char* words;
        const char* symbol;
    };
    for (const Mode& mode : {Mode{CaptureMode::area, "area", "area", "rectangle.dashed"},
                             Mode{CaptureMode::window, "window", "window", "macwindow"},
                             Mode{CaptureMode::screen, "screen", "full screen", "display"}}) {
        rows.append(Shell::Action({
            .id = QStringLiteral("capture.") + QLatin1String(mode.name),
            .title = QStringLiteral("Screenshot: ") + QLatin1String(mode.words),
            .symbol = QLatin1String(mode.symbol),
            .group = QStringLiteral("Screenshots"),
            .run = capture(mode.mode, std::nullopt),
            .subtitle = description(stored),
            .keywords = captureWords + QStringList{QLatin1String(mode.words)},
            .requirement = recording,
        }));
    }

    struct AreaFollowUp {
        CaptureFollowUp followUp;
        const char* title;
        const char* symbol;
        QStringList words;
    };
    for (const AreaFollowUp& area :
         {AreaFollowUp{CaptureFollowUp::copy, "copy it", "doc.on.doc", {"area", "copy"}},
          AreaFollowUp{CaptureFollowUp::pin, "pin it", "pin", {"area", "pin"}},
          AreaFollowUp{CaptureFollowUp::annotate, "annotate it", "pencil.tip.crop.circle", {"area", "annotate"}},
          AreaFollowUp{CaptureFollowUp::code, "read its QR code", "qrcode.viewfinder", {"area", "code", "qr", "barcode", "scan"}}}) {
        rows.append(Shell::Action({
            .id = QStringLiteral("capture.area.") + CaptureFollowUps::rawValue(area.followUp),
            .title = QStringLiteral("Screenshot an area and ") + QLatin1String(area.title),
            .symbol = QLatin1String(area.symbol),
            .group = QStringLiteral("Screenshots"),
            .run = capture(CaptureMode::area, area.followUp),
            .keywords = captureWords + area.words,
            .requirement = recording,
            .isSearchOnly = true,
        }));
    }

    rows.append(Shell::Action({
        .id = QStringLiteral("capture.record"),
        .title = QStringLiteral("Record the screen"),
        .symbol = QStringLiteral("record.circle"),
        .group = QStringLiteral("Screenshots"),
        .run = [record = m_hooks.record] {
            if (record)
                record();
        },
        .subtitle = QStringLiteral("Pick an area or a screen; stop it from its small Stop control"),
        .keywords = {QStringLiteral("record"), QStringLiteral("video"), QStringLiteral("screen recording"),
                     QStringLiteral("capture"), QStringLiteral("movie"), QStringLiteral("gif")},
        .requirement = recording,
    }));

    const std::optional<QString> clipboard = m_hooks.clipboardOffersImage && m_hooks.clipboardOffersImage()
        ? std::nullopt
        : std::optional(noImageRequirement);
    struct ClipboardWay {
        CaptureFollowUp followUp;
        const char* title;
        const char* symbol;
        QStringList words;
    };
    const QStringList imageWords{QStringLiteral("image"), QStringLiteral("picture"), QStringLiteral("clipboard")};
    for (const ClipboardWay& way :
         {ClipboardWay{CaptureFollowUp::text, "Copy the text in the copied image", "text.viewfinder",
                       {"text", "ocr", "text", "extract", "read"}},
          ClipboardWay{CaptureFollowUp::code, "Read the QR code in the copied image", "qrcode.viewfinder",
                       {"code", "qr", "qr code", "barcode", "scan", "read"}},
          ClipboardWay{CaptureFollowUp::pin, "Pin the copied image", "pin", {"pin"}},
          ClipboardWay{CaptureFollowUp::annotate, "Annotate the copied image", "pencil.tip.crop.circle", {"annotate"}}}) {
        rows.append(Shell::Action({
            .id = QStringLiteral("clipboardImage.") + CaptureFollowUps::rawValue(way.followUp),
            .title = QLatin1String(way.title),
            .symbol = QLatin1String(way.symbol),
            .group = QStringLiteral("Screenshots"),
            .run = [route = m_hooks.routeClipboardImage, then = way.followUp] {
                if (route)
                    route(then);
            },
            .subtitle = QStringLiteral("Works on an image copied anywhere, or an image file copied in the file manager"),
            .keywords = imageWords + way.words,
            .requirement = clipboard,
            .isSearchOnly = true,
        }));
    }

    const int pins = m_hooks.pinCount ? m_hooks.pinCount() : 0;
    if (pins > 0) {
        rows.append(Shell::Action({
            .id = QStringLiteral("capture.closePins"),
            .title = QStringLiteral("Close every pinned screenshot"),
            .symbol = QStringLiteral("pin.slash"),
            .group = QStringLiteral("Screenshots"),
            .run = [closeAll = m_hooks.closeAllPins] {
                if (closeAll)
                    closeAll();
            },
            .subtitle = QString::number(pins) + QStringLiteral(" on screen"),
            .keywords = {QStringLiteral("pin"), QStringLiteral("close"), QStringLiteral("unpin")},
        }));
    }
    return rows;
}

} // namespace Features::ScreenText
