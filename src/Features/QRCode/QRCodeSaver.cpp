#include "Features/QRCode/QRCodeSaver.h"

#include "Features/FileOperations/FreeName.h"
#include "Features/QRCode/QRCodeMaker.h"

namespace Features::QRCode {

std::optional<QString> QRCodeSaver::save(const QRMatrix& matrix, const QString& fileName, const QString& folder)
{
    const std::optional<QByteArray> data = QRCodeMaker::png(QRCodeMaker::image(matrix, QRCodeMaker::fullScale(matrix.size)));
    if (!data)
        return std::nullopt;
    return FileOperations::FreeName::place(folder, fileName, true, [&](const QString& path) {
               return FileOperations::FreeName::createWith(path, *data);
           }).path;
}

} // namespace Features::QRCode
