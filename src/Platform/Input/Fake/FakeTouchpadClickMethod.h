#pragma once

#include "Platform/Input/Pointer/TouchpadClickMethod.h"

#include <map>

namespace Platform::Fake {

// Places with their methods; a place set to none takes no change.
class FakeTouchpadClickMethod : public TouchpadClickMethod {
public:
    bool isAvailable() const override { return !methods.empty(); }
    std::vector<QString> places() const override
    {
        std::vector<QString> names;
        for (const auto& [name, method] : methods)
            names.push_back(name);
        return names;
    }
    std::optional<Method> method(const QString& place) const override
    {
        const auto found = methods.find(place);
        return found == methods.end() ? std::nullopt : found->second;
    }
    bool setMethod(const QString& place, Method method) override
    {
        if (!methods.contains(place) || !methods[place])
            return false;
        methods[place] = method;
        return true;
    }

    std::map<QString, std::optional<Method>> methods;
};

} // namespace Platform::Fake
