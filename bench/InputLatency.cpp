// The input pipeline's hop: a key or wheel frame from a grabbed device
// decoded, run through debounce, the super key and linear scrolling, and
// written back as the virtual devices' events, remapped and unchanged,
// beside the bare decode and encode of the same frame (the anchor). The
// kernel hop through a uinput device read from its own node runs where
// /dev/uinput can be written (goal: the pipeline adds at most 1 ms at p99).
// The keyboard-cleaning blocker is measured the same way, on recorded
// frames of a USB keyboard (scan code, key, report): a key swallowed and
// media keys re-emitted, each frame timed beside the bare hop of the same
// frame in turns, and its added p99 held to 1 ms.
#include "Core/InputTap/InputEventIO.h"
#include "Core/InputTap/InputPipeline.h"
#include "Features/Input/InputRule.h"
#include "Features/Input/Cleaning/KeyboardEventBlocker.h"
#include "Features/Input/Keys/KeyDebounceRule.h"
#include "Features/Input/Mouse/LinearScrollRule.h"
#include "Features/Input/Keys/SuperKeyConsumer.h"
#include "Platform/Input/Evdev/EvdevFrameDecoder.h"
#include "Platform/Input/Tap/InputTapMaking.h"
#include "Platform/Input/Keyboard/KeyCodeTable.h"
#include "Platform/Input/Evdev/UinputEncoder.h"

#include "Support/PairedRuns.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

using namespace Features::Input;
using Platform::Linux::EvdevFrameDecoder;

namespace {

KeyDebounceRule debounceOfF1()
{
    KeyDebounceRule rule;
    rule.keys = {0x7A};
    return rule;
}

Core::InputConsumers benchConsumers()
{
    return Core::InputPipeline::sorted(
        {// The frames carry no times: debounce covers F1 alone, so the typed
         // keys are measured going through, not swallowed as bounces.
         std::make_shared<InputRuleConsumer<KeyDebounceRule>>(debounceOfF1()),
         std::make_shared<SuperKeyConsumer>(SuperKeyMachine{SuperKeySource::capsLock,
                                                            SuperKeyModifiers::controlOptionCommand, true}),
         std::make_shared<InputRuleConsumer<LinearScrollRule>>(LinearScrollRule{})});
}

std::vector<input_event> frame(uint16_t type, uint16_t code, int32_t value)
{
    return {input_event{{}, type, code, value}, input_event{{}, EV_SYN, SYN_REPORT, 0}};
}

// One frame through the decoder, the consumers (when given) and the encoder.
void hop(EvdevFrameDecoder& decoder, const std::vector<input_event>& kernel, const Core::InputConsumers* consumers,
         std::vector<input_event>& out)
{
    std::vector<EvdevFrameDecoder::Decoded> decoded;
    for (const input_event& event : kernel)
        decoder.feed(event, decoded);
    for (EvdevFrameDecoder::Decoded& entry : decoded) {
        if (consumers) {
            const auto kind = Core::InputEventKinds::fromCGType(entry.event.type);
            const Core::InputEvent before = Core::InputEventIO::snapshot(entry.event, *kind, std::nullopt);
            const Core::InputPipeline::Outcome outcome = Core::InputPipeline::run(before, *consumers);
            if (outcome.decision.kind() == Core::InputDecision::Case::modify)
                Core::InputEventIO::apply(outcome.decision.event(), before, entry.event);
            else if (outcome.decision.kind() != Core::InputDecision::Case::pass)
                continue;
        }
        Platform::Linux::UinputEncoder::encode(entry.event, 0, out);
    }
}

void runHop(benchmark::State& state, std::vector<std::vector<input_event>> frames, bool withConsumers,
            bool capsAsF18)
{
    const Core::InputConsumers consumers = benchConsumers();
    EvdevFrameDecoder decoder;
    decoder.setCapsLockAsF18(capsAsF18);
    std::vector<input_event> out;
    out.reserve(64);
    for (auto _ : state) {
        for (const auto& kernel : frames) {
            out.clear();
            hop(decoder, kernel, withConsumers ? &consumers : nullptr, out);
            benchmark::DoNotOptimize(out.data());
        }
    }
}

// Caps Lock held while A is typed: the chord is added around A.
std::vector<std::vector<input_event>> remappedKeys()
{
    return {frame(EV_KEY, KEY_CAPSLOCK, 1), frame(EV_KEY, KEY_A, 1), frame(EV_KEY, KEY_A, 0),
            frame(EV_KEY, KEY_CAPSLOCK, 0)};
}

std::vector<std::vector<input_event>> unchangedKeys()
{
    return {frame(EV_KEY, KEY_B, 1), frame(EV_KEY, KEY_B, 0)};
}

std::vector<std::vector<input_event>> wheelNotch()
{
    return {{input_event{{}, EV_REL, REL_WHEEL, 1}, input_event{{}, EV_REL, REL_WHEEL_HI_RES, 120},
             input_event{{}, EV_SYN, SYN_REPORT, 0}}};
}

void BM_BareDecodeAndEncode(benchmark::State& state)
{
    runHop(state, unchangedKeys(), false, false);
}

void BM_PipelineUnchangedKeys(benchmark::State& state)
{
    runHop(state, unchangedKeys(), true, true);
}

void BM_PipelineRemappedKeys(benchmark::State& state)
{
    runHop(state, remappedKeys(), true, true);
}

void BM_PipelineLinearWheel(benchmark::State& state)
{
    runHop(state, wheelNotch(), true, false);
}

// A key written to a uinput device and read back from its node.
void BM_KernelHop(benchmark::State& state)
{
    const int device = ::open("/dev/uinput", O_WRONLY | O_CLOEXEC);
    if (device < 0) {
        state.SkipWithError("/dev/uinput cannot be written here");
        return;
    }
    ioctl(device, UI_SET_EVBIT, EV_KEY);
    ioctl(device, UI_SET_KEYBIT, KEY_B);
    uinput_setup setup{};
    setup.id.bustype = BUS_VIRTUAL;
    std::strcpy(setup.name, "Input latency bench");
    ioctl(device, UI_DEV_SETUP, &setup);
    ioctl(device, UI_DEV_CREATE);
    char sysname[64] = {};
    ioctl(device, UI_GET_SYSNAME(sizeof(sysname)), sysname);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int node = -1;
    for (int index = 0; index < 64 && node < 0; ++index) {
        const std::string path = "/sys/devices/virtual/input/" + std::string(sysname) + "/event" + std::to_string(index);
        if (::access(path.c_str(), F_OK) == 0)
            node = ::open(("/dev/input/event" + std::to_string(index)).c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (node < 0) {
        state.SkipWithError("the bench device's node cannot be read here");
    } else {
        const auto kernel = frame(EV_KEY, KEY_B, 1);
        input_event read[2];
        for (auto _ : state) {
            benchmark::DoNotOptimize(::write(device, kernel.data(), kernel.size() * sizeof(input_event)));
            benchmark::DoNotOptimize(::read(node, read, sizeof(read)));
        }
        ::close(node);
    }
    ioctl(device, UI_DEV_DESTROY);
    ::close(device);
}

// The blocker is handed events directly, as the grabbed-device reader
// hands them to its taps; no tap of its own is made.
class BlockerBenchTaps : public Platform::InputTapMaking {
public:
    std::unique_ptr<Platform::EventTap> makeTap(Platform::InputTapLocation, bool, uint64_t,
                                                Platform::EventTapCallback) override
    {
        return nullptr;
    }
    void post(const Platform::SystemInputEvent&) override {}
};

// One frame as the grabbed-device reader delivers it: a media key reaches
// the taps as a system-defined event and goes out as it came; any other
// event goes out encoded unless the blocker swallowed it. No blocker: the
// bare hop.
void blockerHop(EvdevFrameDecoder& decoder, const std::vector<input_event>& kernel, KeyboardEventBlocker* blocker,
                std::vector<EvdevFrameDecoder::Decoded>& decoded, std::vector<input_event>& out)
{
    decoded.clear();
    for (const input_event& event : kernel)
        decoder.feed(event, decoded);
    for (EvdevFrameDecoder::Decoded& entry : decoded) {
        if (entry.raw) {
            if (blocker) {
                if (const std::optional<int64_t> auxiliary = Platform::Linux::KeyCodeTable::auxiliaryKey(entry.rawCode)) {
                    Platform::SystemInputEvent media;
                    media.type = Platform::SystemEventType::systemDefined;
                    media.keyCode = *auxiliary;
                    media.flags = entry.rawValue ? 0xA00 : 0xB00;
                    if (!blocker->handle(media))
                        continue;
                }
            }
            out.push_back(input_event{{}, EV_KEY, uint16_t(entry.rawCode), entry.rawValue});
            out.push_back(input_event{{}, EV_SYN, SYN_REPORT, 0});
            continue;
        }
        if (blocker && !blocker->handle(entry.event))
            continue;
        Platform::Linux::UinputEncoder::encode(entry.event, 0, out);
    }
}

// A USB keyboard's frame as the kernel reports it.
std::vector<input_event> recordedKey(long usec, uint32_t scan, uint16_t code, int32_t value)
{
    const timeval time{1766012345, usec};
    return {input_event{time, EV_MSC, MSC_SCAN, int32_t(scan)}, input_event{time, EV_KEY, code, value},
            input_event{time, EV_SYN, SYN_REPORT, 0}};
}

std::vector<std::vector<input_event>> swallowedKey()
{
    return {recordedKey(104211, 0x70004, KEY_A, 1), recordedKey(183907, 0x70004, KEY_A, 0)};
}

// Play/Pause comes as a key of no stored code, volume up as a stored key.
std::vector<std::vector<input_event>> mediaKeys()
{
    return {recordedKey(301554, 0xC00CD, KEY_PLAYPAUSE, 1), recordedKey(388120, 0xC00CD, KEY_PLAYPAUSE, 0),
            recordedKey(512003, 0xC00E9, KEY_VOLUMEUP, 1), recordedKey(590871, 0xC00E9, KEY_VOLUMEUP, 0)};
}

void runBlockerHop(benchmark::State& state, const std::vector<std::vector<input_event>>& frames, bool withBlocker)
{
    BlockerBenchTaps taps;
    KeyboardEventBlocker blocker(taps, [] { return true; });
    blocker.setBlocksMediaKeys(false);
    EvdevFrameDecoder decoder;
    std::vector<EvdevFrameDecoder::Decoded> decoded;
    decoded.reserve(8);
    std::vector<input_event> out;
    out.reserve(64);
    size_t written = 0;
    for (auto _ : state) {
        for (const auto& kernel : frames) {
            out.clear();
            blockerHop(decoder, kernel, withBlocker ? &blocker : nullptr, decoded, out);
            written += out.size();
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.counters["written"] = benchmark::Counter(double(written), benchmark::Counter::kAvgIterations);
}

void BM_BareHopOfBlockerFrames(benchmark::State& state)
{
    auto frames = swallowedKey();
    for (auto& media : mediaKeys())
        frames.push_back(std::move(media));
    runBlockerHop(state, frames, false);
}

void BM_BlockerSwallowsKey(benchmark::State& state)
{
    runBlockerHop(state, swallowedKey(), true);
}

void BM_BlockerReemitsMediaKeys(benchmark::State& state)
{
    runBlockerHop(state, mediaKeys(), true);
}

double blockerPercentile(std::vector<double>& samples, double fraction)
{
    const size_t at = std::min(samples.size() - 1, size_t(fraction * double(samples.size())));
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(at), samples.end());
    return samples[at];
}

// Every frame timed alone, bare and through the blocker in turns, so load
// from elsewhere falls on both; the figure is what the blocker adds at p99.
void BM_BlockerAddedAtP99(benchmark::State& state)
{
    BlockerBenchTaps taps;
    KeyboardEventBlocker blocker(taps, [] { return true; });
    blocker.setBlocksMediaKeys(false);
    auto frames = swallowedKey();
    for (auto& media : mediaKeys())
        frames.push_back(std::move(media));
    EvdevFrameDecoder bareDecoder;
    EvdevFrameDecoder blockedDecoder;
    std::vector<EvdevFrameDecoder::Decoded> decoded;
    decoded.reserve(8);
    std::vector<input_event> out;
    out.reserve(64);
    constexpr int rounds = 50000;
    std::vector<double> bare;
    std::vector<double> blocked;
    bare.reserve(rounds * frames.size());
    blocked.reserve(rounds * frames.size());
    const double cpuBefore = Bench::threadCpuSeconds();
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            for (const auto& kernel : frames) {
                for (KeyboardEventBlocker* through : {static_cast<KeyboardEventBlocker*>(nullptr), &blocker}) {
                    out.clear();
                    const auto started = std::chrono::steady_clock::now();
                    blockerHop(through ? blockedDecoder : bareDecoder, kernel, through, decoded, out);
                    benchmark::DoNotOptimize(out.data());
                    const double seconds =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                    (through ? blocked : bare).push_back(seconds);
                }
            }
        }
    }
    const double cpu = Bench::threadCpuSeconds() - cpuBefore;
    const double bareP99 = blockerPercentile(bare, 0.99);
    const double blockedP99 = blockerPercentile(blocked, 0.99);
    state.counters["bare_p99_ns"] = bareP99 * 1e9;
    state.counters["blocker_p99_ns"] = blockedP99 * 1e9;
    Bench::reportFigure("keyboard cleaning blocker, added per frame at p99", std::max(0.0, blockedP99 - bareP99), cpu,
                        0.001,
                        "bare evdev hop p99 " + Bench::duration(bareP99) + ", through the blocker p99 "
                            + Bench::duration(blockedP99) + ", " + std::to_string(blocked.size()) + " frames",
                        "added <= 1 ms at p99", "warm");
}

} // namespace

BENCHMARK(BM_BareDecodeAndEncode);
BENCHMARK(BM_PipelineUnchangedKeys);
BENCHMARK(BM_PipelineRemappedKeys);
BENCHMARK(BM_PipelineLinearWheel);
BENCHMARK(BM_KernelHop);
BENCHMARK(BM_BareHopOfBlockerFrames);
BENCHMARK(BM_BlockerSwallowsKey);
BENCHMARK(BM_BlockerReemitsMediaKeys);
BENCHMARK(BM_BlockerAddedAtP99)->Iterations(1)->Unit(benchmark::kMillisecond);
