#include "Features/QRCode/QRCodePaletteSource.h"

#include "Base/Text/KeyNames.h"
#include "Features/QRCode/QRCodeMaker.h"
#include "Shell/Palette/PaletteWeights.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <memory>

namespace Features::QRCode {

namespace {

const QString qrRowID = QStringLiteral("command.qr");
const QString qrGroup = QStringLiteral("QR code");
const QString qrSymbol = QStringLiteral("qrcode");

QString qrTitle(const QRContent& content)
{
    switch (content.kind) {
    case QRContent::Kind::wifi:
        return QStringLiteral("QR code to join ") + content.ssid
            + (content.hasPassword ? QString() : QStringLiteral(", an open network"));
    case QRContent::Kind::link:
        return QStringLiteral("QR code for ") + content.label;
    case QRContent::Kind::text:
        break;
    }
    return QStringLiteral("QR code for \u201c") + content.label + QStringLiteral("\u201d");
}

} // namespace

QRCodePaletteSource::QRCodePaletteSource(Hooks hooks) : m_hooks(std::move(hooks)) {}

std::optional<Shell::PaletteSource::Rows> QRCodePaletteSource::answer(const QString& query)
{
    return rows(query, Shell::PaletteWeights::typedAnswer, m_hooks);
}

std::optional<Shell::PaletteSource::Rows> QRCodePaletteSource::rows(const QString& query, int top, const Hooks& hooks)
{
    const std::optional<QRContent> content = QRCodeMaker::parse(query);
    if (!content)
        return std::nullopt;
    std::variant<QRMatrix, QRCodeError> made = QRCodeMaker::matrix(content->payload);
    if (const auto* error = std::get_if<QRCodeError>(&made)) {
        return Rows{Shell::Action({.id = qrRowID,
                                   .title = error->sentence(),
                                   .symbol = qrSymbol,
                                   .group = qrGroup,
                                   .requirement = error->requirement(),
                                   .remembers = false,
                                   .scoreOffset = top})};
    }
    // One matrix shared by the row's verbs, not a copy each.
    const auto matrix = std::make_shared<const QRMatrix>(std::get<QRMatrix>(std::move(made)));
    const QString folder = hooks.saveFolder ? hooks.saveFolder() : downloadFolder();
    const QString folderName = QFileInfo(folder).fileName();
    const QString shown = content->readable.value_or(content->payload);
    const QString saveKey = Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("return"));
    return Rows{Shell::Action({
        .id = qrRowID,
        .title = qrTitle(*content),
        .symbol = qrSymbol,
        .group = qrGroup,
        .run = [copy = hooks.copyImage, matrix] {
            if (copy)
                copy(*matrix);
        },
        .subtitle = QStringLiteral("Return copies the image, ") + saveKey + QStringLiteral(" saves it to ") + folderName,
        .keywords = {QStringLiteral("qr"), QStringLiteral("qr code"), QStringLiteral("make"), QStringLiteral("generate")},
        .remembers = false,
        .scoreOffset = top,
        .alternate = Shell::ActionAlternate{QStringLiteral("Save PNG to ") + folderName,
                                            QStringLiteral("square.and.arrow.down"),
                                            [save = hooks.save, matrix, content = *content, folder] {
                                                if (save)
                                                    save(*matrix, content, folder);
                                            }},
        .more = {Shell::ActionAlternate{QStringLiteral("Copy as SVG"),
                                        QStringLiteral("chevron.left.forwardslash.chevron.right"),
                                        [copy = hooks.copySVG, matrix] {
                                            if (copy)
                                                copy(QRCodeMaker::svg(*matrix));
                                        }},
                 Shell::ActionAlternate{QStringLiteral("Large Type"), QStringLiteral("textformat.size"),
                                        [show = hooks.largeType, shown] {
                                            if (show)
                                                show(shown);
                                        }}},
        .largeText = shown,
        .thumbnail = QRCodeMaker::image(*matrix, QRCodeMaker::thumbnailScale(matrix->size)),
    })};
}

QString QRCodePaletteSource::downloadFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return folder.isEmpty() ? QDir::home().filePath(QStringLiteral("Downloads")) : folder;
}

} // namespace Features::QRCode
