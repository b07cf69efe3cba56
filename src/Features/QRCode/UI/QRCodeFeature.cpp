#include "Features/QRCode/UI/QRCodeFeature.h"

#include "Base/Threads/SerialQueue.h"
#include "Features/QRCode/QRCodeMaker.h"
#include "Features/QRCode/QRCodePaletteSource.h"
#include "Features/QRCode/QRCodeSaver.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/LargeTypeController.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

namespace Features::QRCode {

QRCodeFeature::QRCodeFeature(Platform::Backends& platform)
    : m_platform(platform)
    , m_queue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.palette.qrCode")))
{
}

QRCodeFeature::~QRCodeFeature() = default;

void QRCodeFeature::install(UI::FeatureContext& context)
{
    UI::HUD& hud = context.hud;
    Platform::Pasteboard& pasteboard = m_platform.clipboard().pasteboard();
    Platform::FileManager& fileManager = m_platform.desktop().fileManager();
    const QString symbol = QStringLiteral("qrcode");
    const QString warning = QStringLiteral("exclamationmark.triangle.fill");
    m_source = std::make_unique<QRCodePaletteSource>(QRCodePaletteSource::Hooks{
        .saveFolder = [] { return QRCodePaletteSource::downloadFolder(); },
        .copyImage = [&hud, &pasteboard, symbol, warning](const QRMatrix& matrix) {
            const std::optional<QByteArray> data =
                QRCodeMaker::png(QRCodeMaker::image(matrix, QRCodeMaker::fullScale(matrix.size)));
            if (!data) {
                hud.show(QStringLiteral("Could not make the image"), warning, UI::HUD::errorTint);
                return;
            }
            pasteboard.writeImage(*data);
            hud.show(QStringLiteral("QR code copied"), symbol, UI::HUD::primaryTint());
        },
        .copySVG = [&hud, &pasteboard, symbol](const QString& svg) {
            const QByteArray bytes = svg.toUtf8();
            pasteboard.restore({{{QStringLiteral("text/plain"), bytes},
                                 {QStringLiteral("text/plain;charset=utf-8"), bytes},
                                 {QStringLiteral("image/svg+xml"), bytes}}});
            hud.show(QStringLiteral("SVG copied"), symbol, UI::HUD::primaryTint());
        },
        .save = [this, &hud, &fileManager, symbol, warning](const QRMatrix& matrix, const QRContent& content,
                                                             const QString& folder) {
            const QString name = QRCodeMaker::fileName(content);
            QPointer<UI::HUD> overlay(&hud);
            m_queue->async([matrix, name, folder, overlay, &fileManager, symbol, warning] {
                const Base::Result<QString> saved = QRCodeSaver::save(matrix, name, folder);
                QMetaObject::invokeMethod(overlay, [saved, overlay, &fileManager, symbol, warning] {
                    if (!saved) {
                        overlay->show(saved.error(), warning, UI::HUD::errorTint);
                        return;
                    }
                    overlay->show(QStringLiteral("Saved ") + QFileInfo(*saved).fileName(), symbol,
                                  UI::HUD::primaryTint());
                    fileManager.reveal(*saved);
                }, Qt::QueuedConnection);
            });
        },
        .largeType = [&largeType = context.largeType](const QString& text) { largeType.show(text); },
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedQRCode, m_source.get()});
}

} // namespace Features::QRCode
