#pragma once

// Included only by sources that include FFmpeg's headers themselves.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/display.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// The functions' own attributes do not travel with their pointers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"
#include "Platform/System/LoadedLibrary.h"

namespace Features::Compress {

template <auto function> using AvFunction = Platform::LoadedLibrary::Function<function>;

struct AvFormatFunctions {
    AvFunction<&avformat_open_input> openInput;
    AvFunction<&avformat_find_stream_info> findStreamInfo;
    AvFunction<&av_find_best_stream> findBestStream;
    AvFunction<&avformat_close_input> closeInput;
    AvFunction<&avformat_alloc_output_context2> allocOutput;
    AvFunction<&avformat_new_stream> newStream;
    AvFunction<&avformat_free_context> freeContext;
    AvFunction<&avio_open> ioOpen;
    AvFunction<&avio_closep> ioClose;
    AvFunction<&avformat_write_header> writeHeader;
    AvFunction<&av_read_frame> readFrame;
    AvFunction<&av_interleaved_write_frame> writeFrame;
    AvFunction<&av_write_trailer> writeTrailer;
    AvFunction<&av_stream_get_side_data> streamSideData;
    AvFunction<&av_stream_new_side_data> newStreamSideData;
    AvFunction<&av_guess_frame_rate> guessFrameRate;
};

struct AvCodecFunctions {
    AvFunction<&avcodec_find_decoder> findDecoder;
    AvFunction<&avcodec_find_encoder_by_name> findEncoder;
    AvFunction<&avcodec_alloc_context3> allocContext;
    AvFunction<&avcodec_free_context> freeContext;
    AvFunction<&avcodec_parameters_to_context> parametersToContext;
    AvFunction<&avcodec_parameters_from_context> parametersFromContext;
    AvFunction<&avcodec_open2> open;
    AvFunction<&avcodec_send_packet> sendPacket;
    AvFunction<&avcodec_receive_frame> receiveFrame;
    AvFunction<&avcodec_send_frame> sendFrame;
    AvFunction<&avcodec_receive_packet> receivePacket;
    AvFunction<&av_packet_alloc> packetAlloc;
    AvFunction<&av_packet_free> packetFree;
    AvFunction<&av_packet_unref> packetUnref;
    AvFunction<&av_packet_rescale_ts> packetRescale;
};

struct AvUtilFunctions {
    AvFunction<&av_dict_set> dictSet;
    AvFunction<&av_dict_free> dictFree;
    AvFunction<&av_opt_set> optSet;
    AvFunction<&av_frame_alloc> frameAlloc;
    AvFunction<&av_frame_free> frameFree;
    AvFunction<&av_frame_get_buffer> frameGetBuffer;
    AvFunction<&av_frame_make_writable> frameMakeWritable;
    AvFunction<&av_frame_unref> frameUnref;
    AvFunction<&av_strerror> strerror;
    AvFunction<&av_channel_layout_default> channelLayoutDefault;
    AvFunction<&av_channel_layout_copy> channelLayoutCopy;
    AvFunction<&av_channel_layout_uninit> channelLayoutUninit;
    AvFunction<&av_audio_fifo_alloc> fifoAlloc;
    AvFunction<&av_audio_fifo_free> fifoFree;
    AvFunction<&av_audio_fifo_write> fifoWrite;
    AvFunction<&av_audio_fifo_read> fifoRead;
    AvFunction<&av_audio_fifo_size> fifoSize;
    AvFunction<&av_rescale_q> rescale;
    AvFunction<&av_log_set_level> logSetLevel;
    AvFunction<&av_display_rotation_get> rotation;
};

struct SwScaleFunctions {
    AvFunction<&sws_getContext> getContext;
    AvFunction<&sws_scale> scale;
    AvFunction<&sws_freeContext> freeContext;
};

struct SwResampleFunctions {
    AvFunction<&swr_alloc_set_opts2> allocSetOpts;
    AvFunction<&swr_init> init;
    AvFunction<&swr_convert> convert;
    AvFunction<&swr_free> free;
};

// FFmpeg's libraries, opened together the first time a video is read.
struct AvLibraries {
    const AvFormatFunctions& format;
    const AvCodecFunctions& codec;
    const AvUtilFunctions& util;
    const SwScaleFunctions& scale;
    const SwResampleFunctions& resample;

    // Nothing when one of them is missing.
    static const AvLibraries* get();
};

} // namespace Features::Compress

#pragma GCC diagnostic pop
