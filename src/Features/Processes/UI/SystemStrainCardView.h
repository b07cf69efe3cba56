#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace Features::Processes {

class ProcessService;

// The panel's card of what is slowing this computer down: the verdict and
// up to three culprits each for CPU, memory and disk, from the strain of
// the latest sample; redrawn whenever the service publishes.
class SystemStrainCardView : public QWidget {
    Q_OBJECT
public:
    SystemStrainCardView(const ProcessService& service, std::function<void()> openProcesses, QWidget* parent = nullptr);

private:
    void rebuild();

    const ProcessService& m_service;
    QVBoxLayout* m_body;
};

} // namespace Features::Processes
