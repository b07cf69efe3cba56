#include "Platform/Capture/TesseractTextRecogniser.h"

#include "Platform/Capture/TesseractFunctions.h"

#include <QLocale>
#include <QMutexLocker>

#include <algorithm>

namespace Platform::Linux {

namespace {

QString tesseractLanguages(const TesseractFunctions& tesseract, TessBaseAPI* engine)
{
    const QString own = QLocale::languageToCode(QLocale::system().language(), QLocale::ISO639Part2T);
    if (own.isEmpty() || own == QLatin1String("eng"))
        return QStringLiteral("eng");
    char** available = tesseract.availableLanguages(engine);
    bool installed = false;
    for (char** each = available; each && *each; ++each)
        installed = installed || own == QLatin1String(*each);
    tesseract.deleteTextArray(available);
    return installed ? QStringLiteral("eng+") + own : QStringLiteral("eng");
}

// The height in pixels of every line of text the layout finds.
QList<int> lineHeights(const TesseractFunctions& tesseract, TessBaseAPI* engine)
{
    QList<int> heights;
    TessPageIterator* lines = tesseract.analyseLayout(engine);
    if (!lines)
        return heights;
    do {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (tesseract.boundingBox(lines, tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
            heights.append(bottom - top);
    } while (tesseract.pageNext(lines, tesseract::RIL_TEXTLINE));
    tesseract.deletePageIterator(lines);
    return heights;
}

} // namespace

bool TesseractTextRecogniser::needsEnlarging(QList<int> lineHeights)
{
    if (lineHeights.isEmpty())
        return true;
    // The upper quartile: a fragment without ascenders or descenders ("a
    // 10 cm ruse") measures only its small letters.
    const auto quartile = lineHeights.begin() + lineHeights.size() * 3 / 4;
    std::nth_element(lineHeights.begin(), quartile, lineHeights.end());
    return *quartile < smallLineHeight;
}

TesseractTextRecogniser::~TesseractTextRecogniser()
{
    if (const TesseractFunctions* tesseract = TesseractFunctions::loaded())
        for (void* engine : std::as_const(m_idle))
            tesseract->destroy(static_cast<TessBaseAPI*>(engine));
}

void* TesseractTextRecogniser::takeEngine()
{
    {
        QMutexLocker lock(&m_lock);
        if (!m_idle.isEmpty())
            return m_idle.takeLast();
    }
    const TesseractFunctions* tesseract = TesseractFunctions::loaded();
    TessBaseAPI* engine = tesseract->create();
    if (tesseract->init(engine, nullptr, "eng") != 0) {
        tesseract->destroy(engine);
        return nullptr;
    }
    const QByteArray languages = tesseractLanguages(*tesseract, engine).toLatin1();
    if (languages != "eng"
        && tesseract->init(engine, nullptr, languages.constData()) != 0
        && tesseract->init(engine, nullptr, "eng") != 0) {
        tesseract->destroy(engine);
        return nullptr;
    }
    tesseract->setPageSegMode(engine, tesseract::PSM_AUTO);
    return engine;
}

void TesseractTextRecogniser::giveBack(void* engine)
{
    QMutexLocker lock(&m_lock);
    m_idle.append(engine);
}

Base::Result<QList<TextObservation>> TesseractTextRecogniser::recognise(const QImage& image, bool)
{
    const TesseractFunctions* tesseract = TesseractFunctions::loaded();
    if (!tesseract)
        return Base::failure(QStringLiteral("Text cannot be read: the tesseract library is not installed."));
    if (image.isNull())
        return QList<TextObservation>{};
    auto* engine = static_cast<TessBaseAPI*>(takeEngine());
    if (!engine)
        return Base::failure(QStringLiteral("Text cannot be read: tesseract's English data is not installed."));

    TesseractFunctions::keepToCallingThread();
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    tesseract->setImage(engine, grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    tesseract->setSourceResolution(engine, 300);
    // Finding the lines costs little beside reading them, and recognition
    // goes on from the lines found here when the size is kept.
    if (TesseractTextRecogniser::needsEnlarging(lineHeights(*tesseract, engine))) {
        grey = grey.scaled(grey.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        tesseract->setImage(engine, grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
        tesseract->setSourceResolution(engine, 300);
    }
    QList<TextObservation> lines;
    const int failed = tesseract->recognize(engine, nullptr);
    if (failed == 0) {
        TessResultIterator* iterator = tesseract->iterator(engine);
        const double width = grey.width();
        const double height = grey.height();
        if (iterator) {
            do {
                char* utf8 = tesseract->text(iterator, tesseract::RIL_TEXTLINE);
                if (!utf8)
                    continue;
                const QString text = QString::fromUtf8(utf8).trimmed();
                tesseract->deleteText(utf8);
                int left = 0, top = 0, right = 0, bottom = 0;
                if (text.isEmpty()
                    || !tesseract->boundingBox(tesseract->pageIterator(iterator), tesseract::RIL_TEXTLINE, &left, &top, &right, &bottom))
                    continue;
                lines.append({QRectF(left / width, 1.0 - bottom / height, (right - left) / width,
                                     (bottom - top) / height),
                              text});
            } while (tesseract->next(iterator, tesseract::RIL_TEXTLINE));
            tesseract->deleteIterator(iterator);
        }
    }
    tesseract->clear(engine);
    giveBack(engine);
    if (failed != 0)
        return Base::failure(QStringLiteral("The picture could not be read for text."));
    return lines;
}

} // namespace Platform::Linux
