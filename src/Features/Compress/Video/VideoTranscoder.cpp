#include <libavformat/avformat.h>

#include "Features/Compress/Video/VideoTranscoder.h"

#include "Features/Compress/Plan/CompressionPlan.h"
#include "Features/Compress/Video/AvLibraries.h"

#include <QFile>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Features::Compress {

namespace {

// The demuxers of the movie extensions; nothing that reads other files.
constexpr const char* movieDemuxers = "mov,mp4,matroska,webm,avi,mpegts,mpeg";
constexpr int probeDecodePackets = 2000;

QByteArray fileUrl(const QString& path)
{
    return QByteArrayLiteral("file:") + QFile::encodeName(path);
}

QString avErrorText(const AvLibraries& av, int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av.util.strerror(error, text, sizeof text) != 0)
        return QStringLiteral("The export did not finish.");
    QString sentence = QString::fromUtf8(text);
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toUpper();
    return sentence.endsWith(QLatin1Char('.')) ? sentence : sentence + QLatin1Char('.');
}

// FFmpeg frees each of these through a pointer to the pointer.
template <typename T> struct AvFreer {
    void (*free)(T**) = nullptr;
    void operator()(T* item) const { free(&item); }
};
using Input = std::unique_ptr<AVFormatContext, AvFreer<AVFormatContext>>;
using Codec = std::unique_ptr<AVCodecContext, AvFreer<AVCodecContext>>;
using Frame = std::unique_ptr<AVFrame, AvFreer<AVFrame>>;
using Packet = std::unique_ptr<AVPacket, AvFreer<AVPacket>>;

Input ownedInput(const AvLibraries& av, AVFormatContext* context = nullptr)
{
    return Input(context, {av.format.closeInput});
}

Codec ownedCodec(const AvLibraries& av, AVCodecContext* context = nullptr)
{
    return Codec(context, {av.codec.freeContext});
}

Frame newFrame(const AvLibraries& av)
{
    return Frame(av.util.frameAlloc(), {av.util.frameFree});
}

Packet newPacket(const AvLibraries& av)
{
    return Packet(av.codec.packetAlloc(), {av.codec.packetFree});
}

struct OutputCloser {
    const AvLibraries* av;
    void operator()(AVFormatContext* context) const
    {
        if (context->pb)
            av->format.ioClose(&context->pb);
        av->format.freeContext(context);
    }
};
using Output = std::unique_ptr<AVFormatContext, OutputCloser>;

Input openMovie(const AvLibraries& av, const QString& path)
{
    if (!CompressionPlan::isRegularFile(path))
        return ownedInput(av);
    AVDictionary* options = nullptr;
    av.util.dictSet(&options, "protocol_whitelist", "file", 0);
    av.util.dictSet(&options, "format_whitelist", movieDemuxers, 0);
    AVFormatContext* context = nullptr;
    const int opened = av.format.openInput(&context, fileUrl(path).constData(), nullptr, &options);
    av.util.dictFree(&options);
    if (opened < 0)
        return ownedInput(av);
    Input input = ownedInput(av, context);
    if (av.format.findStreamInfo(context, nullptr) < 0)
        return ownedInput(av);
    return input;
}

bool withinPixelLimit(const AVCodecParameters* parameters)
{
    return parameters->width > 0 && parameters->height > 0
           && static_cast<qint64>(parameters->width) * parameters->height <= VideoTranscoder::framePixelLimit;
}

Codec openDecoder(const AvLibraries& av, const AVStream* stream)
{
    const AVCodec* decoder = av.codec.findDecoder(stream->codecpar->codec_id);
    if (!decoder)
        return ownedCodec(av);
    Codec context = ownedCodec(av, av.codec.allocContext(decoder));
    if (!context || av.codec.parametersToContext(context.get(), stream->codecpar) < 0)
        return ownedCodec(av);
    context->pkt_timebase = stream->time_base;
    context->thread_count = 0;
    // Frames the stream itself declares larger than its header said are refused too.
    context->max_pixels = VideoTranscoder::framePixelLimit;
    if (av.codec.open(context.get(), decoder, nullptr) < 0)
        return ownedCodec(av);
    return context;
}

double streamDuration(const AVFormatContext* input, const AVStream* stream)
{
    if (input->duration > 0)
        return static_cast<double>(input->duration) / AV_TIME_BASE;
    if (stream->duration > 0)
        return static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    return 0;
}

bool firstFrameDecodes(const AvLibraries& av, AVFormatContext* input, int videoIndex)
{
    Codec decoder = openDecoder(av, input->streams[videoIndex]);
    Packet packet = newPacket(av);
    Frame frame = newFrame(av);
    if (!decoder || !packet || !frame)
        return false;
    for (int read = 0; read < probeDecodePackets && av.format.readFrame(input, packet.get()) >= 0; ++read) {
        const bool ours = packet->stream_index == videoIndex;
        // A damaged packet is skipped, as the transcode skips it: only a frame decides.
        if (ours)
            av.codec.sendPacket(decoder.get(), packet.get());
        av.codec.packetUnref(packet.get());
        if (ours && av.codec.receiveFrame(decoder.get(), frame.get()) == 0)
            return true;
    }
    av.codec.sendPacket(decoder.get(), nullptr);
    return av.codec.receiveFrame(decoder.get(), frame.get()) == 0;
}

double displayRotation(const AvLibraries& av, const AVStream* stream)
{
    size_t size = 0;
    const uint8_t* matrix = av.format.streamSideData(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!matrix || size < 9 * sizeof(int32_t))
        return 0;
    const double rotation = av.util.rotation(reinterpret_cast<const int32_t*>(matrix));
    return std::isfinite(rotation) ? rotation : 0;
}

QSize outputFrame(const VideoEncoding& encoding, int width, int height)
{
    if (encoding.frame)
        return *encoding.frame;
    const int longSide = std::max(width, height);
    double scale = 1;
    if (encoding.longSideLimit && longSide > *encoding.longSideLimit)
        scale = static_cast<double>(*encoding.longSideLimit) / longSide;
    const auto even = [scale](int side) { return std::max(2, static_cast<int>(std::lround(side * scale * 0.5)) * 2); };
    return {even(width), even(height)};
}

// One pass over a source into a destination: the streams, codecs and the
// conversions between them, released together.
class Transcode {
public:
    Transcode(const AvLibraries& av) : m_av(av) {}

    std::optional<CompressionError> run(const QString& source, const QString& destination,
                                        const VideoEncoding& encoding, const std::function<void(double)>& progress,
                                        const std::function<bool()>& cancelled);
    ~Transcode();

private:
    std::optional<CompressionError> openSource(const QString& source);
    std::optional<CompressionError> openVideoEncoder(const VideoEncoding& encoding);
    bool openAudioEncoder(const VideoEncoding& encoding);
    std::optional<CompressionError> openDestination(const QString& destination, const VideoEncoding& encoding);
    int videoPacket(AVPacket* packet, bool flush);
    int audioPacket(AVPacket* packet, bool flush);
    // A frame into the encoder, or nothing to drain it; what it gives is written.
    int encode(AVCodecContext* encoder, AVStream* stream, AVFrame* frame);
    int drainAudioFifo(bool all);
    int writeEncoded(AVCodecContext* encoder, AVStream* stream);

    const AvLibraries& m_av;
    Input m_input = ownedInput(m_av);
    Output m_output{nullptr, OutputCloser{&m_av}};
    Codec m_videoDecoder = ownedCodec(m_av);
    Codec m_videoEncoder = ownedCodec(m_av);
    Codec m_audioDecoder = ownedCodec(m_av);
    Codec m_audioEncoder = ownedCodec(m_av);
    Frame m_decoded{nullptr, {m_av.util.frameFree}};
    Frame m_scaled{nullptr, {m_av.util.frameFree}};
    Frame m_audioFrame{nullptr, {m_av.util.frameFree}};
    Packet m_encodedPacket{nullptr, {m_av.codec.packetFree}};
    SwsContext* m_scaler = nullptr;
    SwrContext* m_resampler = nullptr;
    AVAudioFifo* m_fifo = nullptr;
    AVStream* m_videoIn = nullptr;
    AVStream* m_audioIn = nullptr;
    AVStream* m_videoOut = nullptr;
    AVStream* m_audioOut = nullptr;
    int m_videoIndex = -1;
    int m_audioIndex = -1;
    int64_t m_audioSamples = 0;
    int64_t m_nextVideoPts = 0;
    double m_duration = 0;
    std::function<void(double)> m_progress;
};

Transcode::~Transcode()
{
    if (m_scaler)
        m_av.scale.freeContext(m_scaler);
    if (m_resampler)
        m_av.resample.free(&m_resampler);
    if (m_fifo)
        m_av.util.fifoFree(m_fifo);
}

std::optional<CompressionError> Transcode::openSource(const QString& source)
{
    m_input = openMovie(m_av, source);
    if (!m_input)
        return CompressionError::unreadable();
    m_videoIndex = m_av.format.findBestStream(m_input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m_videoIndex < 0)
        return CompressionError::unreadable();
    m_videoIn = m_input->streams[m_videoIndex];
    if (!withinPixelLimit(m_videoIn->codecpar))
        return CompressionError::unreadable();
    m_videoDecoder = openDecoder(m_av, m_videoIn);
    if (!m_videoDecoder)
        return CompressionError::noPreset();
    m_duration = streamDuration(m_input.get(), m_videoIn);
    m_audioIndex = m_av.format.findBestStream(m_input.get(), AVMEDIA_TYPE_AUDIO, -1, m_videoIndex, nullptr, 0);
    if (m_audioIndex >= 0) {
        m_audioIn = m_input->streams[m_audioIndex];
        m_audioDecoder = openDecoder(m_av, m_audioIn);
    }
    return std::nullopt;
}

std::optional<CompressionError> Transcode::openVideoEncoder(const VideoEncoding& encoding)
{
    const AVCodec* encoder = m_av.codec.findEncoder(encoding.encoder.toUtf8().constData());
    if (!encoder)
        return CompressionError::noPreset();
    m_videoEncoder = ownedCodec(m_av, m_av.codec.allocContext(encoder));
    const QSize frame = outputFrame(encoding, m_videoDecoder->width, m_videoDecoder->height);
    AVRational rate = m_av.format.guessFrameRate(m_input.get(), m_videoIn, nullptr);
    if (rate.num <= 0 || rate.den <= 0)
        rate = AVRational{30, 1};
    AVCodecContext* context = m_videoEncoder.get();
    context->width = frame.width();
    context->height = frame.height();
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->time_base = m_videoIn->time_base;
    context->framerate = rate;
    context->sample_aspect_ratio = m_videoDecoder->sample_aspect_ratio;
    context->thread_count = 0;
    if (encoding.keyFrameSeconds)
        context->gop_size = std::max(1, static_cast<int>(std::floor(*encoding.keyFrameSeconds * av_q2d(rate))));
    if (encoding.crf)
        m_av.util.optSet(context->priv_data, "crf", QByteArray::number(*encoding.crf).constData(), 0);
    else
        context->bit_rate = encoding.bitRate;
    // x265 would start a worker for every CPU of the machine's nodes: as
    // many as this thread may run on.
    if (encoding.encoder == QLatin1String("libx265"))
        m_av.util.optSet(context->priv_data, "x265-params",
                         QByteArray("log-level=error:pools=" + QByteArray::number(QThread::idealThreadCount())).constData(), 0);
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (m_av.codec.open(context, encoder, nullptr) < 0)
        return CompressionError::noPreset();
    m_videoOut = m_av.format.newStream(m_output.get(), nullptr);
    if (!m_videoOut || m_av.codec.parametersFromContext(m_videoOut->codecpar, context) < 0)
        return CompressionError::exportFailed(QStringLiteral("The export did not finish."));
    m_videoOut->time_base = context->time_base;
    if (encoding.encoder == QLatin1String("libx265"))
        m_videoOut->codecpar->codec_tag = MKTAG('h', 'v', 'c', '1');
    // The turn of the picture goes over as it was.
    size_t matrixSize = 0;
    if (const uint8_t* matrix = m_av.format.streamSideData(m_videoIn, AV_PKT_DATA_DISPLAYMATRIX, &matrixSize)) {
        if (uint8_t* copy = m_av.format.newStreamSideData(m_videoOut, AV_PKT_DATA_DISPLAYMATRIX, matrixSize))
            std::copy(matrix, matrix + matrixSize, copy);
    }
    m_scaler = m_av.scale.getContext(m_videoDecoder->width, m_videoDecoder->height, m_videoDecoder->pix_fmt,
                                     frame.width(), frame.height(), AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr,
                                     nullptr);
    m_scaled = newFrame(m_av);
    if (!m_scaler || !m_scaled)
        return CompressionError::noPreset();
    m_scaled->format = AV_PIX_FMT_YUV420P;
    m_scaled->width = frame.width();
    m_scaled->height = frame.height();
    if (m_av.util.frameGetBuffer(m_scaled.get(), 0) < 0)
        return CompressionError::exportFailed(QStringLiteral("The export did not finish."));
    return std::nullopt;
}

// A video whose sound cannot be encoded is copied without it.
bool Transcode::openAudioEncoder(const VideoEncoding& encoding)
{
    if (!m_audioDecoder)
        return false;
    const AVCodec* encoder = m_av.codec.findEncoder("aac");
    if (!encoder)
        return false;
    m_audioEncoder = ownedCodec(m_av, m_av.codec.allocContext(encoder));
    AVCodecContext* context = m_audioEncoder.get();
    const int sampleRate = encoding.audioSampleRate.value_or(
        m_audioDecoder->sample_rate > 0 ? std::min(m_audioDecoder->sample_rate, 48'000) : 48'000);
    m_av.util.channelLayoutDefault(&context->ch_layout, 2);
    context->sample_rate = sampleRate;
    context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    context->bit_rate = encoding.audioBitRate;
    context->time_base = AVRational{1, sampleRate};
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (m_av.codec.open(context, encoder, nullptr) < 0) {
        m_audioEncoder.reset();
        return false;
    }
    if (m_av.resample.allocSetOpts(&m_resampler, &context->ch_layout, context->sample_fmt, sampleRate,
                                   &m_audioDecoder->ch_layout, m_audioDecoder->sample_fmt,
                                   m_audioDecoder->sample_rate, 0, nullptr)
            < 0
        || m_av.resample.init(m_resampler) < 0) {
        m_audioEncoder.reset();
        return false;
    }
    m_fifo = m_av.util.fifoAlloc(context->sample_fmt, 2, std::max(context->frame_size, 1024));
    m_audioFrame = newFrame(m_av);
    m_audioOut = m_av.format.newStream(m_output.get(), nullptr);
    if (!m_fifo || !m_audioFrame || !m_audioOut
        || m_av.codec.parametersFromContext(m_audioOut->codecpar, context) < 0) {
        m_audioEncoder.reset();
        return false;
    }
    m_audioOut->time_base = context->time_base;
    return true;
}

std::optional<CompressionError> Transcode::openDestination(const QString& destination, const VideoEncoding& encoding)
{
    AVFormatContext* context = nullptr;
    // Named, as moving the index to the front reads the file back by its name.
    if (m_av.format.allocOutput(&context, nullptr, muxerName(encoding.container).toUtf8().constData(),
                                fileUrl(destination).constData())
            < 0
        || !context)
        return CompressionError::noPreset();
    m_output = Output(context, OutputCloser{&m_av});
    return std::nullopt;
}

int Transcode::writeEncoded(AVCodecContext* encoder, AVStream* stream)
{
    while (true) {
        const int received = m_av.codec.receivePacket(encoder, m_encodedPacket.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return 0;
        if (received < 0)
            return received;
        m_av.codec.packetRescale(m_encodedPacket.get(), encoder->time_base, stream->time_base);
        m_encodedPacket->stream_index = stream->index;
        const int written = m_av.format.writeFrame(m_output.get(), m_encodedPacket.get());
        if (written < 0)
            return written;
    }
}

int Transcode::encode(AVCodecContext* encoder, AVStream* stream, AVFrame* frame)
{
    const int sent = m_av.codec.sendFrame(encoder, frame);
    if (sent < 0 && sent != AVERROR_EOF)
        return sent;
    return writeEncoded(encoder, stream);
}

int Transcode::videoPacket(AVPacket* packet, bool flush)
{
    const int sent = m_av.codec.sendPacket(m_videoDecoder.get(), flush ? nullptr : packet);
    if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_EOF && !flush)
        return 0; // a damaged packet is skipped, as players do
    while (true) {
        const int received = m_av.codec.receiveFrame(m_videoDecoder.get(), m_decoded.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return 0;
        if (received < 0)
            return received;
        const int writable = m_av.util.frameMakeWritable(m_scaled.get());
        if (writable < 0)
            return writable;
        m_av.scale.scale(m_scaler, m_decoded->data, m_decoded->linesize, 0, m_decoded->height, m_scaled->data,
                         m_scaled->linesize);
        int64_t pts = m_decoded->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE || pts < m_nextVideoPts)
            pts = m_nextVideoPts;
        m_nextVideoPts = pts + 1;
        m_scaled->pts = pts;
        if (m_duration > 0 && m_progress) {
            const double seconds = static_cast<double>(pts) * av_q2d(m_videoIn->time_base);
            const double fraction = seconds / m_duration;
            m_progress(std::isnan(fraction) ? 0 : std::clamp(fraction, 0.0, 1.0));
        }
        m_av.util.frameUnref(m_decoded.get());
        const int encoded = encode(m_videoEncoder.get(), m_videoOut, m_scaled.get());
        if (encoded < 0)
            return encoded;
    }
}


int Transcode::drainAudioFifo(bool all)
{
    AVCodecContext* encoder = m_audioEncoder.get();
    const int frameSize = encoder->frame_size > 0 ? encoder->frame_size : 1024;
    while (m_av.util.fifoSize(m_fifo) >= frameSize || (all && m_av.util.fifoSize(m_fifo) > 0)) {
        const int count = std::min(m_av.util.fifoSize(m_fifo), frameSize);
        m_av.util.frameUnref(m_audioFrame.get());
        m_audioFrame->nb_samples = count;
        m_audioFrame->format = encoder->sample_fmt;
        m_audioFrame->sample_rate = encoder->sample_rate;
        m_av.util.channelLayoutCopy(&m_audioFrame->ch_layout, &encoder->ch_layout);
        if (m_av.util.frameGetBuffer(m_audioFrame.get(), 0) < 0)
            return AVERROR(ENOMEM);
        m_av.util.fifoRead(m_fifo, reinterpret_cast<void**>(m_audioFrame->data), count);
        m_audioFrame->pts = m_audioSamples;
        m_audioSamples += count;
        const int encoded = encode(m_audioEncoder.get(), m_audioOut, m_audioFrame.get());
        if (encoded < 0)
            return encoded;
    }
    return 0;
}

int Transcode::audioPacket(AVPacket* packet, bool flush)
{
    const int sent = m_av.codec.sendPacket(m_audioDecoder.get(), flush ? nullptr : packet);
    if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_EOF && !flush)
        return 0;
    AVCodecContext* encoder = m_audioEncoder.get();
    while (true) {
        const int received = m_av.codec.receiveFrame(m_audioDecoder.get(), m_decoded.get());
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            break;
        if (received < 0)
            return received;
        const int room = static_cast<int>(
            static_cast<int64_t>(m_decoded->nb_samples) * encoder->sample_rate / std::max(1, m_decoded->sample_rate) + 256);
        uint8_t* planes[2] = {};
        Frame converted = newFrame(m_av);
        converted->nb_samples = room;
        converted->format = encoder->sample_fmt;
        m_av.util.channelLayoutCopy(&converted->ch_layout, &encoder->ch_layout);
        if (m_av.util.frameGetBuffer(converted.get(), 0) < 0)
            return AVERROR(ENOMEM);
        planes[0] = converted->data[0];
        planes[1] = converted->data[1];
        const int count = m_av.resample.convert(m_resampler, planes, room,
                                                const_cast<const uint8_t**>(m_decoded->extended_data),
                                                m_decoded->nb_samples);
        m_av.util.frameUnref(m_decoded.get());
        if (count < 0)
            return count;
        m_av.util.fifoWrite(m_fifo, reinterpret_cast<void**>(converted->data), count);
        const int drained = drainAudioFifo(false);
        if (drained < 0)
            return drained;
    }
    return flush ? drainAudioFifo(true) : 0;
}

std::optional<CompressionError> Transcode::run(const QString& source, const QString& destination,
                                               const VideoEncoding& encoding,
                                               const std::function<void(double)>& progress,
                                               const std::function<bool()>& cancelled)
{
    m_progress = progress;
    if (std::optional<CompressionError> failure = openSource(source))
        return failure;
    if (std::optional<CompressionError> failure = openDestination(destination, encoding))
        return failure;
    if (std::optional<CompressionError> failure = openVideoEncoder(encoding))
        return failure;
    const bool withAudio = openAudioEncoder(encoding);
    m_decoded = newFrame(m_av);
    m_encodedPacket = newPacket(m_av);
    Packet packet = newPacket(m_av);
    if (!m_decoded || !m_encodedPacket || !packet)
        return CompressionError::exportFailed(QStringLiteral("The export did not finish."));
    const int opened = m_av.format.ioOpen(&m_output->pb, fileUrl(destination).constData(), AVIO_FLAG_WRITE);
    if (opened < 0)
        return CompressionError::writeFailed();
    AVDictionary* options = nullptr;
    // Optimised for network use: the index goes to the front.
    m_av.util.dictSet(&options, "movflags", "+faststart", 0);
    const int header = m_av.format.writeHeader(m_output.get(), &options);
    m_av.util.dictFree(&options);
    if (header < 0)
        return CompressionError::exportFailed(avErrorText(m_av, header));
    int status = 0;
    while (status >= 0) {
        if (cancelled && cancelled())
            return CompressionError::cancelled();
        const int read = m_av.format.readFrame(m_input.get(), packet.get());
        if (read == AVERROR_EOF)
            break;
        if (read < 0) {
            status = read;
            break;
        }
        if (packet->stream_index == m_videoIndex)
            status = videoPacket(packet.get(), false);
        else if (withAudio && packet->stream_index == m_audioIndex)
            status = audioPacket(packet.get(), false);
        m_av.codec.packetUnref(packet.get());
    }
    if (status < 0)
        return CompressionError::exportFailed(avErrorText(m_av, status));
    status = videoPacket(nullptr, true);
    if (status >= 0)
        status = encode(m_videoEncoder.get(), m_videoOut, nullptr);
    if (status >= 0 && withAudio) {
        status = audioPacket(nullptr, true);
        if (status >= 0)
            status = encode(m_audioEncoder.get(), m_audioOut, nullptr);
    }
    if (status >= 0)
        status = m_av.format.writeTrailer(m_output.get());
    if (status >= 0 && m_output->pb)
        status = m_av.format.ioClose(&m_output->pb);
    if (status < 0)
        return CompressionError::exportFailed(avErrorText(m_av, status));
    return std::nullopt;
}

} // namespace

std::optional<VideoProbe> VideoTranscoder::probe(const QString& path)
{
    const AvLibraries* av = AvLibraries::get();
    if (!av)
        return std::nullopt;
    Input input = openMovie(*av, path);
    if (!input)
        return std::nullopt;
    const int videoIndex = av->format.findBestStream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0)
        return std::nullopt;
    const AVStream* stream = input->streams[videoIndex];
    if (!withinPixelLimit(stream->codecpar))
        return std::nullopt;
    VideoProbe probe;
    probe.duration = streamDuration(input.get(), stream);
    probe.width = stream->codecpar->width;
    probe.height = stream->codecpar->height;
    probe.hasAudio = av->format.findBestStream(input.get(), AVMEDIA_TYPE_AUDIO, -1, videoIndex, nullptr, 0) >= 0;
    const AVRational rate = av->format.guessFrameRate(input.get(), input->streams[videoIndex], nullptr);
    probe.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    probe.rotation = displayRotation(*av, stream);
    probe.decodes = firstFrameDecodes(*av, input.get(), videoIndex);
    return probe;
}

std::optional<VideoStill> VideoTranscoder::still(const QString& path, double seconds, int side)
{
    const AvLibraries* av = AvLibraries::get();
    if (!av)
        return std::nullopt;
    Input input = openMovie(*av, path);
    if (!input)
        return std::nullopt;
    const int videoIndex = av->format.findBestStream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoIndex < 0 || !withinPixelLimit(input->streams[videoIndex]->codecpar))
        return std::nullopt;
    const AVStream* stream = input->streams[videoIndex];
    VideoStill still;
    still.duration = streamDuration(input.get(), stream);
    Codec decoder = openDecoder(*av, stream);
    Packet packet = newPacket(*av);
    Frame frame = newFrame(*av);
    Frame kept = newFrame(*av);
    if (!decoder || !packet || !frame || !kept)
        return still;
    bool haveFrame = false;
    bool reached = false;
    const auto takeFrames = [&] {
        while (!reached && av->codec.receiveFrame(decoder.get(), frame.get()) == 0) {
            av->util.frameUnref(kept.get());
            std::swap(frame, kept);
            haveFrame = true;
            const int64_t pts = kept->best_effort_timestamp;
            reached = pts != AV_NOPTS_VALUE && static_cast<double>(pts) * av_q2d(stream->time_base) >= seconds;
        }
    };
    for (int read = 0; !reached && read < probeDecodePackets && av->format.readFrame(input.get(), packet.get()) >= 0;
         ++read) {
        if (packet->stream_index == videoIndex)
            av->codec.sendPacket(decoder.get(), packet.get());
        av->codec.packetUnref(packet.get());
        takeFrames();
    }
    if (!reached) {
        av->codec.sendPacket(decoder.get(), nullptr);
        takeFrames();
    }
    if (!haveFrame)
        return still;
    const double scale = std::min(1.0, static_cast<double>(side) / std::max(kept->width, kept->height));
    const int width = std::max(1, static_cast<int>(kept->width * scale));
    const int height = std::max(1, static_cast<int>(kept->height * scale));
    SwsContext* scaler = av->scale.getContext(kept->width, kept->height, static_cast<AVPixelFormat>(kept->format),
                                              width, height, AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler)
        return still;
    QImage image(width, height, QImage::Format_RGB888);
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
    av->scale.scale(scaler, kept->data, kept->linesize, 0, kept->height, planes, strides);
    av->scale.freeContext(scaler);
    if (const double rotation = displayRotation(*av, stream); std::lround(rotation) % 360 != 0)
        image = image.transformed(QTransform().rotate(-rotation));
    still.image = std::move(image);
    return still;
}

bool VideoTranscoder::hasEncoder(const QString& name)
{
    const AvLibraries* av = AvLibraries::get();
    return av && av->codec.findEncoder(name.toUtf8().constData()) != nullptr;
}

std::optional<CompressionError> VideoTranscoder::transcode(const QString& source, const QString& destination,
                                                           const VideoEncoding& encoding,
                                                           const std::function<void(double)>& progress,
                                                           const std::function<bool()>& cancelled)
{
    const AvLibraries* av = AvLibraries::get();
    if (!av)
        return CompressionError::noPreset();
    Transcode transcode(*av);
    return transcode.run(source, destination, encoding, progress, cancelled);
}

} // namespace Features::Compress
