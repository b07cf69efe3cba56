#pragma once

#include "Core/Storage/DiskActivityEvent.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace Features::Storage {

// The latest scans as bars from the leading edge, each as high as its
// duration against the longest; an untimed scan is a low faint bar.
class ActivityScanStrip : public QWidget {
public:
    explicit ActivityScanStrip(QList<Core::DiskActivityEvent> scans, QWidget* parent = nullptr);

    struct Bar {
        double height = 0;
        bool timed = false;
        QString help;
        bool operator==(const Bar&) const = default;
    };
    static QList<Bar> bars(const QList<Core::DiskActivityEvent>& scans, double height);

    bool event(QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF barRect(qsizetype index, const Bar& bar) const;

    QList<Core::DiskActivityEvent> m_scans;
    QLabel* m_none = nullptr;
};

} // namespace Features::Storage
