#pragma once

#include "Features/Palette/Engine/PaletteHints.h"

#include <QWidget>

class QHBoxLayout;

namespace Features::Palette {

// A divider, then the keys a palette body answers to, at the trailing edge.
class PaletteFooter : public QWidget {
public:
    explicit PaletteFooter(const QList<PaletteHint>& hints = {}, QWidget* parent = nullptr);

    void setHints(const QList<PaletteHint>& hints);
    const QList<PaletteHint>& hints() const { return m_hints; }

private:
    QHBoxLayout* m_row;
    QList<PaletteHint> m_hints;
};

} // namespace Features::Palette
