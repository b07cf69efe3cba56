#pragma once

#include "Shell/Services/TrashEmptying.h"

#include <functional>

namespace Features::Trash {

class TrashEmptier;

// The emptier as other features' Empty Trash controls reach it; `begin` is
// the feature's confirmation, the status menu's own. GUI thread.
class TrashEmptyingControl final : public Shell::TrashEmptying {
public:
    TrashEmptyingControl(TrashEmptier& emptier, std::function<void()> begin);

    bool isBusy() const override;
    void begin() override;
    void watch(QObject* context, std::function<void()> changed) override;

private:
    TrashEmptier& m_emptier;
    std::function<void()> m_begin;
};

} // namespace Features::Trash
