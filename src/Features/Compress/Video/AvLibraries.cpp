#include <libavformat/avformat.h>

#include "Features/Compress/Video/AvLibraries.h"

#include "Base/Log/Log.h"

namespace Features::Compress {

const AvLibraries* AvLibraries::get()
{
    static const std::optional<AvLibraries> libraries = []() -> std::optional<AvLibraries> {
        using Platform::LoadedLibrary;
        const Base::Logger& log = Base::Log::storage();
        const auto* util = LoadedLibrary::functions<AvUtilFunctions>(TESSARY_AVUTIL_SONAME, log);
        const auto* codec = LoadedLibrary::functions<AvCodecFunctions>(TESSARY_AVCODEC_SONAME, log);
        const auto* format = LoadedLibrary::functions<AvFormatFunctions>(TESSARY_AVFORMAT_SONAME, log);
        const auto* scale = LoadedLibrary::functions<SwScaleFunctions>(TESSARY_SWSCALE_SONAME, log);
        const auto* resample = LoadedLibrary::functions<SwResampleFunctions>(TESSARY_SWRESAMPLE_SONAME, log);
        if (!util || !codec || !format || !scale || !resample)
            return std::nullopt;
        // The encoders' own chatter stays out of the person's journal.
        util->logSetLevel(AV_LOG_QUIET);
        return AvLibraries{*format, *codec, *util, *scale, *resample};
    }();
    return libraries ? &*libraries : nullptr;
}

} // namespace Features::Compress
