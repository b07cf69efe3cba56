#pragma once

#include "Shell/Services/CaskUpgrades.h"

namespace Features::Homebrew {

class HomebrewBridge;
class HomebrewService;

// The casks brew lists, read through the bridge, and an upgrade run by the
// service, so the package page shows it.
class HomebrewCasks final : public Shell::CaskUpgrades {
public:
    HomebrewCasks(const HomebrewBridge& bridge, HomebrewService& service);

    QList<Cask> installedCasks() const override;
    void upgrade(const QString& token) override;

private:
    const HomebrewBridge& m_bridge;
    HomebrewService& m_service;
};

} // namespace Features::Homebrew
