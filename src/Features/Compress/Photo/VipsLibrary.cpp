// Before any Qt header: GLib's headers use words Qt defines as macros.
#include <vips/vips.h>

#include "Features/Compress/Photo/VipsLibrary.h"

#include "Base/Log/Log.h"
// The functions' own attributes (sentinels, unused results) do not travel
// with their pointers; nothing is lost by that.
#pragma GCC diagnostic ignored "-Wignored-attributes"
#include "Platform/System/LoadedLibrary.h"

#include <QFile>
#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace Features::Compress {

namespace {

template <auto function> using VipsFunction = Platform::LoadedLibrary::Function<function>;

struct VipsFunctions {
    VipsFunction<&vips_init> init;
    VipsFunction<&vips_block_untrusted_set> blockUntrusted;
    VipsFunction<&vips_operation_block_set> blockOperation;
    VipsFunction<&vips_cache_set_max> cacheSetMax;
    VipsFunction<&vips_concurrency_set> concurrencySet;
    VipsFunction<&vips_source_new_from_file> sourceFromFile;
    VipsFunction<&vips_image_get_width> width;
    VipsFunction<&vips_image_get_page_height> pageHeight;
    VipsFunction<&vips_image_get_n_pages> pages;
    VipsFunction<&vips_image_get_typeof> typeOf;
    VipsFunction<&vips_image_get_string> getString;
    VipsFunction<&vips_image_set_int> setInt;
    VipsFunction<&vips_resize> resize;
    VipsFunction<&vips_copy> copy;
    VipsFunction<&vips_black> black;
    VipsFunction<&vips_image_write_to_buffer> writeToBuffer;
    VipsFunction<&vips_image_write_to_target> writeToTarget;
    VipsFunction<&vips_target_new_to_descriptor> targetToDescriptor;
    VipsFunction<&vips_foreign_find_save_buffer> findSaver;
    VipsFunction<&vips_foreign_find_save_target> findTargetSaver;
    VipsFunction<&vips_thumbnail_image> thumbnailImage;
    VipsFunction<&vips_foreign_is_a_source> isA;
    VipsFunction<&vips_call> call;
    VipsFunction<&vips_error_clear> errorClear;
    VipsFunction<&g_object_unref> unref;
    VipsFunction<&g_free> free;
};


// The loaders dropped files may reach, by their class (everything else
// stays blocked) and by the name they are called by, and whether each reads
// several frames. A file is sniffed by these alone: finding a loader among
// all of them runs every module's own sniffing, blocked or not, and the
// slide scanners' takes gigabytes from a few bytes of a crafted TIFF.
struct SourceLoader {
    const char* className;
    const char* name;
    bool readsFrames;
};
constexpr SourceLoader sourceLoaders[] = {
    {"VipsForeignLoadJpeg", "jpegload_source", false}, {"VipsForeignLoadPng", "pngload_source", false},
    {"VipsForeignLoadWebp", "webpload_source", true},  {"VipsForeignLoadHeif", "heifload_source", true},
    {"VipsForeignLoadNsgif", "gifload_source", true},  {"VipsForeignLoadTiff", "tiffload_source", true},
};

constexpr int vipsWorkers = 4;

const SourceLoader* loaderFor(const VipsFunctions& vips, VipsSource* source)
{
    for (const SourceLoader& loader : sourceLoaders) {
        if (vips.isA(loader.name, source))
            return &loader;
    }
    return nullptr;
}

VipsImage* loadThroughItsLoader(const VipsFunctions& vips, VipsSource* source, bool allFrames, VipsAccess access)
{
    const SourceLoader* loader = loaderFor(vips, source);
    if (!loader)
        return nullptr;
    VipsImage* image = nullptr;
    const int status = allFrames && loader->readsFrames
                           ? vips.call(loader->name, source, &image, "n", -1, "access", access, nullptr)
                           : vips.call(loader->name, source, &image, "access", access, nullptr);
    return status == 0 ? image : nullptr;
}

const VipsFunctions* setUpVips()
{
    static const VipsFunctions* const vips = [] {
        const VipsFunctions* functions =
            Platform::LoadedLibrary::functions<VipsFunctions>(TESSARY_VIPS_SONAME, Base::Log::storage());
        if (!functions || functions->init("tessary") != 0)
            return static_cast<const VipsFunctions*>(nullptr);
        functions->blockUntrusted(TRUE);
        functions->blockOperation("VipsForeignLoad", TRUE);
        for (const SourceLoader& loader : sourceLoaders)
            functions->blockOperation(loader.className, FALSE);
        // Every copy decodes its photo afresh; a cache would only hold memory.
        functions->cacheSetMax(0);
        // A few workers, not one per core: a photo is decoded and encoded in
        // order, so further workers only wait their turn, and each adds its
        // rows to the two write-behind buffers, which a process's first copy
        // must fault in (some 23 MB for a 12 MP photo with fifteen, 6 with
        // four) while its other threads' page faults queue behind.
        functions->concurrencySet(std::min(vipsWorkers, std::max(1, QThread::idealThreadCount())));
        return functions;
    }();
    return vips;
}

QString vipsString(const VipsFunctions& vips, VipsImage* image, const char* field)
{
    const char* text = nullptr;
    if (vips.typeOf(image, field) == 0 || vips.getString(image, field, &text) != 0 || !text)
        return {};
    return QString::fromUtf8(text);
}

} // namespace

void VipsLibrary::setHomeBeforeThreads()
{
    // The prefix libvips was built for: the one it chooses where it is
    // installed as built, and with which it finds its modules.
    if (qEnvironmentVariableIsEmpty("VIPSHOME"))
        qputenv("VIPSHOME", TESSARY_VIPS_PREFIX);
}

void VipsLibrary::ImageRelease::operator()(_VipsImage* image) const
{
    if (const VipsFunctions* vips = setUpVips(); vips && image)
        vips->unref(image);
}

bool VipsLibrary::available()
{
    return setUpVips() != nullptr;
}

VipsLibrary::Image VipsLibrary::open(const QString& path, bool allFrames, bool sequential)
{
    const VipsFunctions* vips = setUpVips();
    if (!vips)
        return nullptr;
    // A source takes the name as it is: no "[options]" are read out of it.
    VipsSource* source = vips->sourceFromFile(QFile::encodeName(path).constData());
    if (!source) {
        vips->errorClear();
        return nullptr;
    }
    const VipsAccess access = sequential ? VIPS_ACCESS_SEQUENTIAL : VIPS_ACCESS_RANDOM;
    VipsImage* image = loadThroughItsLoader(*vips, source, allFrames, access);
    vips->unref(source);
    if (!image)
        vips->errorClear();
    return Image(image);
}

VipsLibrary::Header VipsLibrary::header(_VipsImage* image)
{
    const VipsFunctions* vips = setUpVips();
    Header header;
    if (!vips || !image)
        return header;
    header.loader = vipsString(*vips, image, "vips-loader");
    header.heifCompression = vipsString(*vips, image, "heif-compression");
    header.width = vips->width(image);
    header.frameHeight = vips->pageHeight(image);
    header.frames = vips->pages(image);
    return header;
}

VipsLibrary::Image VipsLibrary::resized(_VipsImage* image, double scale, int frames)
{
    const VipsFunctions* vips = setUpVips();
    if (!vips || !image)
        return nullptr;
    const int frameHeight = vips->pageHeight(image);
    VipsImage* out = nullptr;
    if (frames <= 1) {
        if (vips->resize(image, &out, scale, nullptr) != 0) {
            vips->errorClear();
            return nullptr;
        }
        return Image(out);
    }
    // A strip of frames: each frame keeps a whole number of rows.
    const int newFrameHeight = std::max(1, static_cast<int>(std::lround(frameHeight * scale)));
    const double vertical = static_cast<double>(newFrameHeight) / frameHeight;
    VipsImage* scaled = nullptr;
    if (vips->resize(image, &scaled, scale, "vscale", vertical, nullptr) != 0) {
        vips->errorClear();
        return nullptr;
    }
    if (vips->copy(scaled, &out, nullptr) != 0) {
        vips->unref(scaled);
        vips->errorClear();
        return nullptr;
    }
    vips->unref(scaled);
    vips->setInt(out, "page-height", newFrameHeight);
    return Image(out);
}

std::optional<QByteArray> VipsLibrary::save(_VipsImage* image, const QString& format)
{
    const VipsFunctions* vips = setUpVips();
    if (!vips || !image)
        return std::nullopt;
    void* buffer = nullptr;
    size_t length = 0;
    if (vips->writeToBuffer(image, format.toUtf8().constData(), &buffer, &length, nullptr) != 0 || !buffer) {
        vips->errorClear();
        return std::nullopt;
    }
    QByteArray bytes(static_cast<const char*>(buffer), static_cast<qsizetype>(length));
    vips->free(buffer);
    return bytes;
}

std::optional<bool> VipsLibrary::saveTo(_VipsImage* image, const QString& format, int descriptor)
{
    const VipsFunctions* vips = setUpVips();
    if (!vips || !image)
        return false;
    const QByteArray suffix = format.toUtf8();
    if (!vips->findTargetSaver(suffix.constData())) {
        vips->errorClear();
        return std::nullopt;
    }
    // The target writes through its own duplicate of the descriptor and closes only that.
    VipsTarget* target = vips->targetToDescriptor(descriptor);
    if (!target) {
        vips->errorClear();
        return false;
    }
    const bool written = vips->writeToTarget(image, suffix.constData(), target, nullptr) == 0;
    vips->unref(target);
    if (!written)
        vips->errorClear();
    return written;
}

bool VipsLibrary::hasSaver(const QString& suffix)
{
    const VipsFunctions* vips = setUpVips();
    if (!vips)
        return false;
    const bool found = vips->findSaver(suffix.toUtf8().constData()) != nullptr;
    vips->errorClear();
    return found;
}

VipsLibrary::Image VipsLibrary::sample(int side)
{
    const VipsFunctions* vips = setUpVips();
    VipsImage* out = nullptr;
    if (!vips || vips->black(&out, side, side, "bands", 3, nullptr) != 0) {
        if (vips)
            vips->errorClear();
        return nullptr;
    }
    return Image(out);
}

std::optional<QByteArray> VipsLibrary::thumbnail(const QString& path, int side)
{
    const VipsFunctions* vips = setUpVips();
    if (!vips)
        return std::nullopt;
    VipsSource* source = vips->sourceFromFile(QFile::encodeName(path).constData());
    if (!source) {
        vips->errorClear();
        return std::nullopt;
    }
    const Image image(loadThroughItsLoader(*vips, source, false, VIPS_ACCESS_SEQUENTIAL));
    vips->unref(source);
    VipsImage* out = nullptr;
    if (!image || vips->thumbnailImage(image.get(), &out, side, "height", side, nullptr) != 0) {
        vips->errorClear();
        return std::nullopt;
    }
    const Image thumbnail(out);
    return save(thumbnail.get(), QStringLiteral(".png"));
}

} // namespace Features::Compress
