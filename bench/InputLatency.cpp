// The input pipeline's hop: a key or wheel frame from a grabbed device
// decoded, run through debounce, the super key and linear scrolling, and
// written back as the virtual devices' events, remapped and unchanged,
// beside the bare decode and encode of the same frame (the anchor). The
// kernel hop through a uinput device read from its own node runs where
// /dev/uinput can be written (goal: the pipeline adds at most 1 ms at p99).
#include "Core/InputTap/InputEventIO.h"
#include "Core/InputTap/InputPipeline.h"
#include "Features/Input/InputRule.h"
#include "Features/Input/KeyDebounceRule.h"
#include "Features/Input/LinearScrollRule.h"
#include "Features/Input/SuperKeyConsumer.h"
#include "Platform/Input/EvdevFrameDecoder.h"
#include "Platform/Input/UinputEncoder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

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

} // namespace

BENCHMARK(BM_BareDecodeAndEncode);
BENCHMARK(BM_PipelineUnchangedKeys);
BENCHMARK(BM_PipelineRemappedKeys);
BENCHMARK(BM_PipelineLinearWheel);
BENCHMARK(BM_KernelHop);
