#pragma once

#include "Base/Result.h"
#include "Features/ScreenText/CaptureMode.h"
#include "Features/ScreenText/CaptureResult.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Platform {
class CaptureBackends;
class Pasteboard;
struct PasteboardOffer;
} // namespace Platform

namespace Features::ScreenText {

class ScreenTextReader;

// Takes screenshots and recordings into the private temporary folder and
// reads text and codes out of capture files. Every call but
// `imageOnPasteboard` blocks (a pick lasts as long as the person takes) and
// runs on the capture queue.
class ScreenCapture {
public:
    static const QString noSessionSentence;
    static const QString toolMissingSentence;
    static const QString unreadableSentence;
    static const QString privateFolderSentence;

    // `folder` gives the temporary folder, checked at each use; empty when it
    // could not be made ours.
    ScreenCapture(Platform::CaptureBackends& platform, ScreenTextReader& reader, std::function<QString()> folder);

    QString temporaryDirectory() const { return m_folder(); }
    ScreenTextReader& reader() { return m_reader; }

    // `screenIndex` counts the displays, primary first, for `screen` only;
    // none or one past the list means the primary.
    CaptureResult capture(CaptureMode mode, std::optional<int> screenIndex);
    // The same kept in memory: nothing when the person cancelled.
    Base::Result<std::optional<QImage>> captureRegion(CaptureMode mode, std::optional<int> screenIndex);
    CaptureResult record();

    Base::Result<std::optional<QString>> text(const QString& imagePath);
    Base::Result<QStringList> codes(const QString& imagePath);

    // A copied local image file, else the clipboard's image written as a new
    // "clipboard" capture; none when it holds no image. Blocking: it reads
    // the clipboard.
    std::optional<QString> imageOnPasteboard(const Platform::Pasteboard& pasteboard);
    // Whether the clipboard offered an image or a copied local image file at
    // its last change, reading nothing.
    static bool offersImage(const Platform::PasteboardOffer& offer);

    // What the recorder's exit means: a file counts whatever the status,
    // else a non-zero status is a failure, else a cancel.
    static CaptureResult resultOf(const QString& path, int status);

    // Writes `image` as a new PNG capture "<prefix>-<UUID>.png".
    CaptureResult writeCapture(const QImage& image, const QString& prefix);

private:

    Platform::CaptureBackends& m_platform;
    ScreenTextReader& m_reader;
    std::function<QString()> m_folder;
};

} // namespace Features::ScreenText
