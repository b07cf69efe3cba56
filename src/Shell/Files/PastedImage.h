#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>

class QDateTime;
class QImage;
class QTimeZone;

namespace Shell {

// A clipboard image saved as a new PNG file in a folder, named after the
// moment of the paste. An existing file is never replaced.
class PastedImage {
public:
    enum class Failure { noImage, noFolder, couldNotWrite };
    // The new file's path, or why there is none.
    using Outcome = std::variant<QString, Failure>;

    // "Pasted image 2024-03-05 at 14.07.09.png"; from attempt 2 on the
    // attempt number follows the time after a space.
    static QString name(const QDateTime& at, int attempt, const QTimeZone& zone);

    // Blocking file work. A folder that is no plain absolute path (one with
    // a control character, or too long to hold the file's name) is noFolder.
    static Outcome write(const QByteArray& png, const QString& folder, const QDateTime& at);
    static Outcome write(const QByteArray& png, const QString& folder, const QDateTime& at, const QTimeZone& zone);

    // The PNG bytes to save from what the clipboard offers: its PNG when that
    // decodes as a bitmap, else its TIFF converted to PNG; nothing when
    // neither decodes within the decoding limit.
    static std::optional<QByteArray> pngFrom(const QByteArray& png, const QByteArray& tiff);

    // A picture decoded from other programs' bytes, in `format` only when
    // one is named; nothing when it does not decode within the limit.
    static std::optional<QImage> decoded(const QByteArray& bytes, const QByteArray& format = {});
};

} // namespace Shell
