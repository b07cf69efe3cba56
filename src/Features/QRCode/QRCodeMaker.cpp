#include "Features/QRCode/QRCodeMaker.h"

#include "Shell/Palette/CommandParser.h"
#include "Features/QRCode/QREncoder.h"

#include <QBuffer>
#include <QImageWriter>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace Features::QRCode {

namespace {

bool isQRSpaceOrTab(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString trimmedOfSpacesAndTabs(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isQRSpaceOrTab(text.at(start)))
        ++start;
    while (end > start && isQRSpaceOrTab(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QRContent wifiContent(const QString& name, const QString& password)
{
    QRContent content;
    content.kind = QRContent::Kind::wifi;
    content.ssid = name;
    content.hasPassword = !password.isEmpty();
    content.payload = QRCodeMaker::wifiPayload(name, password);
    content.label = name;
    content.readable = password.isEmpty() ? name : name + u'\n' + password;
    return content;
}

} // namespace

std::optional<QRContent> QRCodeMaker::parse(const QString& query)
{
    const QString trimmed = query.trimmed();
    const QString lower = trimmed.toLower();
    qsizetype dropped = 0;
    if (lower.startsWith(QLatin1String("qr code ")))
        dropped = 8;
    else if (lower.startsWith(QLatin1String("qr ")))
        dropped = 3;
    else
        return std::nullopt;
    const QString rest = trimmedOfSpacesAndTabs(trimmed.mid(dropped));
    if (rest.isEmpty())
        return std::nullopt;
    static const QStringList helpWords{QStringLiteral("code"),   QStringLiteral("codes"),       QStringLiteral("scan"),
                                       QStringLiteral("read"),   QStringLiteral("reader"),      QStringLiteral("code reader"),
                                       QStringLiteral("scanner")};
    if (helpWords.contains(rest.toLower()))
        return std::nullopt;
    if (std::optional<QRContent> network = wifi(rest))
        return network;
    if (std::optional<QRContent> address = link(rest))
        return address;
    QStringList lines = rest.split(u'\n', Qt::SkipEmptyParts);
    QRContent content;
    content.kind = QRContent::Kind::text;
    content.payload = rest;
    content.label = lines.join(u' ').left(40);
    return content;
}

std::optional<QRContent> QRCodeMaker::wifi(const QString& text)
{
    const QString lower = text.toLower();
    QString name;
    QString password;
    if (lower.startsWith(QLatin1String("wifi:")) || lower.startsWith(QLatin1String("wi-fi:"))) {
        const QString after = text.mid(text.indexOf(u':') + 1);
        const qsizetype colon = after.indexOf(u':');
        name = colon < 0 ? after : after.left(colon);
        password = colon < 0 ? QString() : after.mid(colon + 1);
    } else if (lower.startsWith(QLatin1String("wifi ")) || lower.startsWith(QLatin1String("wi-fi "))) {
        const QString after = text.mid(text.indexOf(u' ') + 1).trimmed();
        qsizetype last = after.size() - 1;
        while (last >= 0 && !after.at(last).isSpace())
            --last;
        name = last < 0 ? after : after.left(last);
        password = last < 0 ? QString() : after.mid(last + 1);
    } else {
        return std::nullopt;
    }
    name = name.trimmed();
    password = password.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return wifiContent(name, password);
}

std::optional<QRContent> QRCodeMaker::link(const QString& text)
{
    // The palette's own reading of a typed address: http and https with a
    // host, or a bare domain, which is coded for HTTPS.
    const std::optional<QUrl> url = Shell::CommandParser::url(text);
    if (!url || url->host().isEmpty())
        return std::nullopt;
    const QString lower = text.toLower();
    const bool hasScheme = lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"));
    QRContent content;
    content.kind = QRContent::Kind::link;
    content.payload = hasScheme ? text : QStringLiteral("https://") + text;
    content.label = url->host();
    return content;
}

QString QRCodeMaker::wifiPayload(const QString& ssid, const QString& password)
{
    if (password.isEmpty())
        return QStringLiteral("WIFI:T:nopass;S:") + escape(ssid) + QStringLiteral(";;");
    return QStringLiteral("WIFI:T:WPA;S:") + escape(ssid) + QStringLiteral(";P:") + escape(password) + QStringLiteral(";;");
}

QString QRCodeMaker::escape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (QChar c : text) {
        if (c == u'\\' || c == u';' || c == u',' || c == u':' || c == u'"')
            escaped.append(u'\\');
        escaped.append(c);
    }
    return escaped;
}

std::variant<QRMatrix, QRCodeError> QRCodeMaker::matrix(const QString& payload)
{
    const QByteArray bytes = payload.toUtf8();
    if (bytes.size() > QRCodeError::maximumBytes)
        return QRCodeError{QRCodeError::Kind::tooLong, int(bytes.size())};
    std::optional<QRMatrix> matrix = QREncoder::encode(bytes);
    // Only real code sizes: 21, 25, … 177.
    if (!matrix || matrix->size < 21 || matrix->size > 177 || (matrix->size - 1) % 4 != 0)
        return QRCodeError{};
    return std::move(*matrix);
}

namespace {

// One module row drawn into a pixel row, `scale` pixels a module; a fixed
// scale keeps the small fills of a thumbnail from becoming memset calls.
template<int scale>
void drawQRModuleRow(const QRMatrix& matrix, int row, uchar* line)
{
    for (int c = 0; c < matrix.size; ++c) {
        const uchar value = matrix.dark(row, c) ? 0 : 255;
        for (int x = 0; x < scale; ++x)
            line[x] = value;
        line += scale;
    }
}

void drawQRModuleRow(const QRMatrix& matrix, int row, uchar* line, int scale)
{
    switch (scale) {
    case 1:
        return drawQRModuleRow<1>(matrix, row, line);
    case 2:
        return drawQRModuleRow<2>(matrix, row, line);
    case 3:
        return drawQRModuleRow<3>(matrix, row, line);
    case 4:
        return drawQRModuleRow<4>(matrix, row, line);
    default:
        for (int c = 0; c < matrix.size; ++c)
            std::memset(line + std::size_t(c) * std::size_t(scale), matrix.dark(row, c) ? 0 : 255, std::size_t(scale));
    }
}

} // namespace

QImage QRCodeMaker::image(const QRMatrix& matrix, int pixelsPerModule)
{
    const int p = std::max(pixelsPerModule, 1);
    const int side = p * (matrix.size + 2 * quietZone);
    QImage image(side, side, QImage::Format_Grayscale8);
    if (image.isNull())
        return image;
    uchar* bits = image.bits();
    const std::size_t stride = std::size_t(image.bytesPerLine());
    const std::size_t margin = std::size_t(quietZone * p);
    // The quiet zone above and below, white.
    std::memset(bits, 255, margin * stride);
    std::memset(bits + (std::size_t(side) - margin) * stride, 255, margin * stride);
    for (int r = 0; r < matrix.size; ++r) {
        uchar* line = bits + (margin + std::size_t(r * p)) * stride;
        std::memset(line, 255, margin);
        drawQRModuleRow(matrix, r, line + margin, p);
        std::memset(line + std::size_t(side) - margin, 255, stride - (std::size_t(side) - margin));
        // The module row is one pixel row repeated.
        for (int y = 1; y < p; ++y)
            std::memcpy(line + std::size_t(y) * stride, line, stride);
    }
    return image;
}

std::optional<QByteArray> QRCodeMaker::png(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return std::nullopt;
    return data;
}

QString QRCodeMaker::svg(const QRMatrix& matrix)
{
    const int n = matrix.size + 2 * quietZone;
    QString path;
    for (int r = 0; r < matrix.size; ++r) {
        int c = 0;
        while (c < matrix.size) {
            if (!matrix.dark(r, c)) {
                ++c;
                continue;
            }
            int w = 1;
            while (c + w < matrix.size && matrix.dark(r, c + w))
                ++w;
            path += QStringLiteral("M%1 %2h%3v1h-%3z").arg(c + quietZone).arg(r + quietZone).arg(w);
            c += w;
        }
    }
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %1\" width=\"%2\" height=\"%2\" "
                          "shape-rendering=\"crispEdges\"><rect width=\"%1\" height=\"%1\" fill=\"#ffffff\"/>"
                          "<path fill=\"#000000\" d=\"%3\"/></svg>")
        .arg(n)
        .arg(8 * n)
        .arg(path);
}

QString QRCodeMaker::fileName(const QRContent& content)
{
    QString label = content.label;
    for (QChar& c : label) {
        if (c == u'/' || c == u':' || c == u'\\' || c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    }
    label = label.split(u' ', Qt::SkipEmptyParts).join(u' ');
    if (content.kind == QRContent::Kind::wifi)
        label.prepend(QStringLiteral("Wi-Fi "));
    label = label.left(40);
    qsizetype start = 0;
    qsizetype end = label.size();
    const auto trims = [](QChar c) { return c.isSpace() || c == u'.'; };
    while (start < end && trims(label.at(start)))
        ++start;
    while (end > start && trims(label.at(end - 1)))
        --end;
    label = label.mid(start, end - start);
    return label.isEmpty() ? QStringLiteral("QR Code.png") : QStringLiteral("QR Code ") + label + QStringLiteral(".png");
}

int QRCodeMaker::thumbnailScale(int size)
{
    return std::max(2, 132 / (size + 2 * quietZone));
}

int QRCodeMaker::fullScale(int size)
{
    return std::max(4, 1024 / (size + 2 * quietZone));
}

} // namespace Features::QRCode
