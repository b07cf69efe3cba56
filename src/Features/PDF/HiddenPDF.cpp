#include "Features/PDF/HiddenPDF.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace Features::PDF {

namespace {

const QLatin1String hiddenPDFPrefix(".tessary-");
const QLatin1String hiddenPDFSuffix(".pdf");
constexpr qsizetype uuidLength = 36;

} // namespace

QString HiddenPDF::pathIn(const QString& folder)
{
    return QDir(folder).filePath(hiddenPDFPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces) + hiddenPDFSuffix);
}

QString HiddenPDF::folderFor(const QStringList& paths)
{
    return paths.isEmpty() ? QString() : QFileInfo(paths.first()).absolutePath();
}

bool HiddenPDF::isName(const QString& name)
{
    if (name.size() != hiddenPDFPrefix.size() + uuidLength + hiddenPDFSuffix.size() || !name.startsWith(hiddenPDFPrefix)
        || !name.endsWith(hiddenPDFSuffix))
        return false;
    return !QUuid::fromString(QStringView(name).sliced(hiddenPDFPrefix.size(), uuidLength)).isNull();
}

} // namespace Features::PDF
