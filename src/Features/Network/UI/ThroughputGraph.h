#pragma once

#include "Features/Network/NetworkSample.h"

#include <QList>
#include <QWidget>

namespace Features::Network {

// The last minute of throughput: download as a filled area in the accent
// colour, upload as a green line over it, both on one scale. Drawn only when
// shown; each new history repaints it.
class ThroughputGraph : public QWidget {
public:
    static constexpr int graphHeight = 54;

    explicit ThroughputGraph(QWidget* parent = nullptr);

    void setSamples(QList<NetworkSample> samples);
    const QList<NetworkSample>& samples() const { return m_samples; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<NetworkSample> m_samples;
};

} // namespace Features::Network
