#pragma once

namespace Shell {

// A feature as the composition holds it: the one owner of the feature's
// services, made in the feature list's order and dropped in reverse.
// Each module also has one `install(FeatureContext&)`, called once right
// after it is made, which hands the shell what the feature brings.
class FeatureModule {
public:
    virtual ~FeatureModule() = default;

protected:
    FeatureModule() = default;
    FeatureModule(const FeatureModule&) = delete;
    FeatureModule& operator=(const FeatureModule&) = delete;
};

} // namespace Shell
