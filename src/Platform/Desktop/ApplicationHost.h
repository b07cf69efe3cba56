#pragma once

namespace Platform {

// Whether the application shows in the task bar: an accessory has no entry
// until one of its windows asks for one.
enum class ActivationPolicy { regular, accessory };

// The application object's platform side.
class ApplicationHost {
public:
    virtual ~ApplicationHost() = default;
    virtual void setActivationPolicy(ActivationPolicy policy) = 0;
    virtual ActivationPolicy activationPolicy() const = 0;
};

} // namespace Platform
