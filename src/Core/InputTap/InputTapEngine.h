#pragma once

#include "Core/InputTap/InputConsumer.h"
#include "Core/InputTap/InputPipeline.h"
#include "Core/InputTap/InputTapSlot.h"
#include "Core/InputTap/InputTapStatus.h"
#include "Platform/Input/Tap/InputTapMaking.h"

#include <QHash>

#include <map>
#include <memory>
#include <optional>

namespace Core {

// Turns the consumer list into at most one tap per location, each with the
// union of its consumers' kinds and listen-only unless one of them modifies,
// runs every event through its location's consumers and carries out the
// decision. Used on the input-tap thread only.
class InputTapEngine {
public:
    explicit InputTapEngine(Platform::InputTapMaking& maker);
    ~InputTapEngine();

    // Replaces the installed consumers as a whole; consumers present before
    // and after are neither detached nor attached again.
    InputTapStatusMap install(const InputConsumers& consumers, const InputTapContext& context);

    // Copied into every event from now on.
    void setFrontmostDesktopID(std::optional<QString> identifier) { m_frontmostDesktopID = std::move(identifier); }

    // Diagnostics; nothing acts on them.
    int tapsMade() const { return m_tapsMade; }
    int tapsRemoved() const { return m_tapsRemoved; }
    int reenabled() const { return m_reenabled; }
    // Events each consumer swallowed.
    const QHash<QString, int>& counts() const { return m_counts; }

private:
    InputTapStatus installAt(Platform::InputTapLocation location, const InputConsumers& consumers);
    void remove(Platform::InputTapLocation location);
    bool handle(InputTapSlot& slot, Platform::SystemInputEvent& event);
    bool carryOut(InputTapSlot& slot, const InputPipeline::Outcome& outcome, const InputEvent& snapshot,
                  Platform::SystemInputEvent& event);
    void count(const std::optional<QString>& id);

    Platform::InputTapMaking& m_maker;
    std::map<Platform::InputTapLocation, std::unique_ptr<InputTapSlot>> m_slots;
    InputConsumers m_installed;
    std::optional<QString> m_frontmostDesktopID;
    int m_tapsMade = 0;
    int m_tapsRemoved = 0;
    int m_reenabled = 0;
    QHash<QString, int> m_counts;
};

} // namespace Core
