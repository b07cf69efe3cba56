#pragma once

#include "Platform/Input/Pointer/PointerAcceleration.h"

#include <map>
#include <set>

namespace Platform::Fake {

// Mice with a linear-scaling value each (none: no such setting, and no
// change taken), some of which refuse changes.
class FakePointerAcceleration : public PointerAcceleration {
public:
    bool isAvailable() const override { return available; }
    std::vector<QString> mice() const override
    {
        std::vector<QString> names;
        for (const auto& [name, value] : values)
            names.push_back(name);
        return names;
    }
    std::optional<int> linearScaling(const QString& mouse) const override
    {
        const auto found = values.find(mouse);
        return found == values.end() ? std::nullopt : found->second;
    }
    bool setLinearScaling(const QString& mouse, int value) override
    {
        ++sets;
        if (refusing.contains(mouse) || !values.contains(mouse) || !values[mouse])
            return false;
        values[mouse] = value;
        return true;
    }
    void attach(const QString& mouse, std::optional<int> value)
    {
        values[mouse] = value;
        emit deviceAttached();
    }

    bool available = true;
    std::map<QString, std::optional<int>> values;
    std::set<QString> refusing;
    int sets = 0;
};

} // namespace Platform::Fake
