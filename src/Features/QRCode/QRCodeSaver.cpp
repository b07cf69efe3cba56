#include "Features/QRCode/QRCodeSaver.h"

#include "Base/Files/FreeName.h"
#include "Features/QRCode/QRCodeMaker.h"

#include <QFileInfo>

namespace Features::QRCode {

Base::Result<QString> QRCodeSaver::save(const QRMatrix& matrix, const QString& fileName, const QString& folder)
{
    const Base::Failure failed = Base::failure(QStringLiteral("Could not save the code in ") + QFileInfo(folder).fileName());
    const std::optional<QByteArray> data = QRCodeMaker::png(QRCodeMaker::image(matrix, QRCodeMaker::fullScale(matrix.size)));
    if (!data)
        return failed;
    const std::optional<QString> placed = Base::FreeName::place(folder, fileName, true, [&](const QString& path) {
                                              return Base::FreeName::createWith(path, *data);
                                          }).path;
    if (!placed)
        return failed;
    return *placed;
}

} // namespace Features::QRCode
