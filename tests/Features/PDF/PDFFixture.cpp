#include "PDFFixture.h"

#include "Base/Process/Subprocess.h"

#include <QFile>
#include <QList>

QByteArray pdfDocument(int pages, int rotate, qsizetype padTo)
{
    QByteArray out = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const auto object = [&](const QByteArray& body) {
        offsets.append(out.size());
        out += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    QByteArray kids;
    for (int page = 0; page < pages; ++page)
        kids += QByteArray::number(3 + 2 * page) + " 0 R ";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    for (int page = 0; page < pages; ++page) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate " + QByteArray::number(rotate)
               + " /Contents " + QByteArray::number(4 + 2 * page) + " 0 R >>");
        const QByteArray stream = "0 0 0 rg " + QByteArray::number(10 + page % 50) + " 10 40 40 re f";
        object("<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
    }
    const qsizetype xref = out.size();
    out += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    if (padTo > out.size())
        out += "%" + QByteArray(padTo - out.size() - 2, 'x') + "\n";
    return out;
}

bool writePDFFixture(const QString& path, int pages, int rotate, qsizetype padTo)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pdfDocument(pages, rotate, padTo)) > 0;
}

bool lockWithQpdf(const QString& source, const QString& locked)
{
    const auto output = Base::Subprocess::run(
        "/usr/bin/qpdf", {"--encrypt", "secret", "owner", "256", "--", source, locked}, 60);
    return output && output->status == 0 && QFile::exists(locked);
}
