#pragma once

#include "Platform/Desktop/Windows/OwnWindows.h"

#include <QHash>
#include <QRegion>

namespace Platform::Fake {

// Answers as set; remembers what was asked of each window.
class FakeOwnWindows : public OwnWindows {
public:
    struct Proportions {
        QSize minimum;
        QSizeF aspect;
    };

    QHash<quint64, QRegion> shapes;
    QHash<quint64, Layer> everyDesktop;
    QHash<quint64, Proportions> proportions;

    void setShape(quint64 window, const QRegion& shape) override { shapes.insert(window, shape); }
    void keepOnEveryDesktop(quint64 window, Layer layer) override { everyDesktop.insert(window, layer); }
    void keepProportions(quint64 window, QSize minimum, QSizeF aspect) override
    {
        proportions.insert(window, {minimum, aspect});
    }
};

} // namespace Platform::Fake
