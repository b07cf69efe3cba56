#pragma once

#include "Core/InputTap/InputDecision.h"
#include "Core/InputTap/InputEventKindSet.h"
#include "Core/InputTap/InputTapContext.h"
#include "Platform/Input/Tap/InputTapLocation.h"

#include <QString>

#include <memory>
#include <vector>

namespace Core {

using Platform::InputTapLocation;

// One feature's say on input at one tap. Every member is called on the
// input-tap thread; `decide` must return within microseconds, because the
// system switches off a slow tap.
class InputConsumer {
public:
    virtual ~InputConsumer() = default;

    // Unique among all consumers; breaks ties of order and names counts.
    virtual QString id() const = 0;
    virtual InputTapLocation location() const = 0;
    // The only kinds it is shown.
    virtual InputEventKindSet kinds() const = 0;
    // False makes it an observer whose decisions are ignored.
    virtual bool modifies() const = 0;
    // Lower runs first.
    virtual int order() const = 0;
    virtual InputDecision decide(const InputEvent& event) = 0;
    virtual void attach(const InputTapContext& context) { (void)context; }
    virtual void detach() {}
};

using InputConsumers = std::vector<std::shared_ptr<InputConsumer>>;

} // namespace Core
