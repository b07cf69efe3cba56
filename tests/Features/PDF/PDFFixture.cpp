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

bool writeSlowToShrinkPDF(const QString& path, int pages)
{
    constexpr int side = 3000;
    // zlib's stream, past the four bytes of length qCompress puts first.
    const QByteArray picture = qCompress(QByteArray(side * side * 3, '\x07'), 9).sliced(4);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QList<qsizetype> offsets;
    qsizetype written = 0;
    const auto put = [&](const QByteArray& bytes) {
        written += bytes.size();
        return file.write(bytes) == bytes.size();
    };
    const auto object = [&](const QByteArray& body, const QByteArray& stream = {}) {
        offsets.append(written);
        QByteArray text = QByteArray::number(offsets.size()) + " 0 obj\n" + body;
        if (!stream.isNull())
            text += "\nstream\n" + stream + "\nendstream";
        return put(text + "\nendobj\n");
    };
    bool fine = put("%PDF-1.4\n");
    QByteArray kids;
    for (int page = 0; page < pages; ++page)
        kids += QByteArray::number(3 + 3 * page) + " 0 R ";
    fine = fine && object("<< /Type /Catalog /Pages 2 0 R >>")
        && object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    const QByteArray drawing = "q 200 0 0 100 0 0 cm /I Do Q";
    for (int page = 0; page < pages && fine; ++page) {
        fine = object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /XObject << /I "
                      + QByteArray::number(5 + 3 * page) + " 0 R >> >> /Contents " + QByteArray::number(4 + 3 * page)
                      + " 0 R >>")
            && object("<< /Length " + QByteArray::number(drawing.size()) + " >>", drawing)
            && object("<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(side) + " /Height "
                          + QByteArray::number(side) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode"
                          " /Length " + QByteArray::number(picture.size()) + " >>",
                      picture);
    }
    const qsizetype xref = written;
    QByteArray table = "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        table += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return fine && put(table);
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
