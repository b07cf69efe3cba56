#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct _VipsImage;

namespace Features::Compress {

// libvips, opened the first time a photo is read or written. Only the
// loaders of the photo types copies are made of may run: the untrusted ones
// (SVG, PDF, ImageMagick and the like) and every other loader are blocked.
class VipsLibrary {
public:
    struct ImageRelease {
        void operator()(_VipsImage* image) const;
    };
    using Image = std::unique_ptr<_VipsImage, ImageRelease>;

    struct Header {
        QString loader;          // "jpegload_source", "heifload_source", …
        QString heifCompression; // "hevc" or "av1" for a HEIF file
        int width = 0;
        int frameHeight = 0;
        int frames = 1;
    };

    // libvips writes VIPSHOME into the environment as it starts, unless it
    // is set; done on the worker that first opens it, that write can crash
    // another thread reading the environment at the same moment. Set here
    // to the value libvips would choose, before any thread starts.
    static void setHomeBeforeThreads();
    // Whether the library could be opened and set up.
    static bool available();
    // The header only; no pixels are decoded until the image is used. A
    // sequential image is decoded strip by strip as it is encoded, once.
    static Image open(const QString& path, bool allFrames, bool sequential = false);
    static Header header(_VipsImage* image);
    // Scaled by `scale` without turning, frames kept whole.
    static Image resized(_VipsImage* image, double scale, int frames);
    // `format` is a saver suffix with its options, ".jpg[Q=75]".
    static std::optional<QByteArray> save(_VipsImage* image, const QString& format);
    // Encoded straight into the open file `descriptor`, as it is made, with
    // no copy of the whole encoding in memory; none when this type has no
    // saver that writes to a file, false when the encoding failed.
    static std::optional<bool> saveTo(_VipsImage* image, const QString& format, int descriptor);
    static bool hasSaver(const QString& suffix);
    // A small grey square, for confirming that an encoder really works.
    static Image sample(int side);
    // A PNG at most `side` pixels long, turned upright.
    static std::optional<QByteArray> thumbnail(const QString& path, int side);
};

} // namespace Features::Compress
