#pragma once

#include "Shell/Services/ShelfAccess.h"

namespace Features::Shelf {

class ShelfPanelController;
class ShelfService;

// The Shelf as other features reach it: its items, drops decoded as the
// panel decodes them, and its panel. GUI thread.
class ShelfAccessService : public Shell::ShelfAccess {
public:
    ShelfAccessService(ShelfService& service, ShelfPanelController& panel);

    int count() const override;
    bool accepts(const QMimeData& drop) const override;
    int take(const QMimeData& drop) override;
    void show() override;
    void watch(QObject* context, std::function<void()> changed) override;

private:
    ShelfService& m_service;
    ShelfPanelController& m_panel;
};

} // namespace Features::Shelf
