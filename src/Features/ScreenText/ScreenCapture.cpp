#include "Features/ScreenText/ScreenCapture.h"

#include "Features/ScreenText/CaptureFiles.h"
#include "Features/ScreenText/CaptureImage.h"
#include "Features/ScreenText/ScreenTextReader.h"
#include "Platform/Capture/AreaPicker.h"
#include "Platform/Capture/CaptureBackends.h"
#include "Platform/Capture/ScreenGrabber.h"
#include "Platform/Capture/ScreenRecorder.h"
#include "Platform/Clipboard/Pasteboard.h"

#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

namespace Features::ScreenText {

const QString ScreenCapture::noSessionSentence =
    QStringLiteral("This session does not let Tessary capture the screen; log in to an X11 session.");
const QString ScreenCapture::toolMissingSentence = QStringLiteral("The screen capture tool could not be run.");
const QString ScreenCapture::privateFolderSentence =
    QStringLiteral("The folder for captures could not be made private to you.");
const QString ScreenCapture::unreadableSentence = QStringLiteral("The file could not be read as an image.");

ScreenCapture::ScreenCapture(Platform::CaptureBackends& platform, ScreenTextReader& reader,
                             std::function<QString()> folder)
    : m_platform(platform)
    , m_reader(reader)
    , m_folder(std::move(folder))
{
}

CaptureResult ScreenCapture::resultOf(const QString& path, int status)
{
    if (QFileInfo(path).isFile())
        return CaptureResult::captured(path);
    if (status != 0)
        return CaptureResult::failed(noSessionSentence);
    return CaptureResult::cancelled();
}

CaptureResult ScreenCapture::writeCapture(const QImage& image, const QString& prefix)
{
    const QString folder = m_folder();
    if (folder.isEmpty())
        return CaptureResult::failed(privateFolderSentence);
    const QByteArray png = CaptureImage::png(image);
    if (png.isEmpty())
        return CaptureResult::failed(QStringLiteral("The captured image could not be read."));
    const QString path = CaptureFiles::temporaryPath(folder, QStringLiteral("png"), prefix);
    if (const Base::Result<void> written = CaptureFiles::writeNew(path, png); !written)
        return CaptureResult::failed(written.error());
    return CaptureResult::captured(path);
}

Base::Result<std::optional<QImage>> ScreenCapture::captureRegion(CaptureMode mode, std::optional<int> screenIndex)
{
    Platform::ScreenGrabber& grabber = m_platform.screenGrabber();
    Base::Result<QImage> image = Base::failure(noSessionSentence);
    if (mode == CaptureMode::screen) {
        const QList<QRect> screens = grabber.screens();
        if (screens.isEmpty())
            return Base::failure(noSessionSentence);
        const int index = screenIndex && *screenIndex >= 0 && *screenIndex < screens.size() ? *screenIndex : 0;
        image = grabber.grabArea(screens[index]);
    } else {
        const auto start = mode == CaptureMode::window ? Platform::AreaPicker::Start::window
                                                       : Platform::AreaPicker::Start::area;
        const Base::Result<std::optional<Platform::PickedArea>> picked = m_platform.areaPicker().pick(start);
        if (!picked)
            return Base::failure(picked.error());
        if (!*picked)
            return std::optional<QImage>();
        const Platform::PickedArea& area = **picked;
        image = area.window ? grabber.grabWindow(*area.window) : grabber.grabArea(area.area);
    }
    if (!image)
        return Base::failure(image.error());
    return std::optional<QImage>(std::move(*image));
}

CaptureResult ScreenCapture::capture(CaptureMode mode, std::optional<int> screenIndex)
{
    const Base::Result<std::optional<QImage>> image = captureRegion(mode, screenIndex);
    if (!image)
        return CaptureResult::failed(image.error());
    if (!*image)
        return CaptureResult::cancelled();
    return writeCapture(**image, QStringLiteral("capture"));
}

CaptureResult ScreenCapture::record()
{
    const Base::Result<std::optional<Platform::PickedArea>> picked =
        m_platform.areaPicker().pick(Platform::AreaPicker::Start::area);
    if (!picked)
        return CaptureResult::failed(picked.error());
    if (!*picked)
        return CaptureResult::cancelled();
    const QString folder = m_folder();
    if (folder.isEmpty())
        return CaptureResult::failed(privateFolderSentence);
    const QString path = CaptureFiles::temporaryPath(folder, QStringLiteral("mov"), QStringLiteral("recording"));
    const Base::Result<int> status = m_platform.screenRecorder().record((*picked)->area, path);
    if (!status)
        return CaptureResult::failed(toolMissingSentence);
    return resultOf(path, *status);
}

Base::Result<std::optional<QString>> ScreenCapture::text(const QString& imagePath)
{
    const std::optional<QImage> image = CaptureImage::read(imagePath);
    if (!image)
        return Base::failure(unreadableSentence);
    return m_reader.recogniseText(*image);
}

Base::Result<QStringList> ScreenCapture::codes(const QString& imagePath)
{
    const std::optional<QImage> image = CaptureImage::read(imagePath);
    if (!image)
        return Base::failure(unreadableSentence);
    return m_reader.recogniseCodes(*image);
}

namespace {

// The copied local files: those the read took, else those listed beside the
// picture it took in their place (a capture copied with its file).
QStringList screenCaptureCopiedFiles(const Platform::Pasteboard& pasteboard, const Platform::PasteboardReading& reading)
{
    if (reading.contents && reading.contents->filesValue())
        return *reading.contents->filesValue();
    if (!reading.types.contains(QLatin1String("text/uri-list")))
        return {};
    QMimeData list;
    list.setData(QStringLiteral("text/uri-list"), pasteboard.data(QStringLiteral("text/uri-list")));
    QStringList paths;
    for (const QUrl& url : list.urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// The first copied local file that is a picture.
std::optional<QString> screenCaptureImageFile(const Platform::Pasteboard& pasteboard,
                                              const Platform::PasteboardReading& reading)
{
    const QMimeDatabase types;
    for (const QString& path : screenCaptureCopiedFiles(pasteboard, reading)) {
        if (QFileInfo(path).isFile() && types.mimeTypeForFile(path).name().startsWith(QLatin1String("image/")))
            return path;
    }
    return std::nullopt;
}

} // namespace

bool ScreenCapture::offersImage(const Platform::PasteboardOffer& offer)
{
    if (offer.holdsImage())
        return true;
    // By name alone: the GUI thread asks, and the file is read only when used.
    const QMimeDatabase types;
    for (const QString& path : offer.files) {
        if (types.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name().startsWith(QLatin1String("image/")))
            return true;
    }
    return false;
}

std::optional<QString> ScreenCapture::imageOnPasteboard(const Platform::Pasteboard& pasteboard)
{
    const Platform::PasteboardReading reading = pasteboard.read([](const QStringList&) { return true; });
    if (std::optional<QString> file = screenCaptureImageFile(pasteboard, reading))
        return file;
    for (const char* type : {"image/png", "image/tiff", "image/jpeg"}) {
        if (const std::optional<QImage> image = CaptureImage::decode(pasteboard.data(QString::fromLatin1(type)))) {
            const CaptureResult written = writeCapture(*image, QStringLiteral("clipboard"));
            if (written.kind == CaptureResult::Kind::captured)
                return written.text;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace Features::ScreenText
