#pragma once

#include "Features/Processes/RunningProcess.h"

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace Platform {
class FileManager;
class Pasteboard;
}

namespace Features::Processes {

class ProcessService;

// The selected process below the Processes page's table: its measurements,
// facts, launch arguments and controls, or a note while none is selected.
// Built again at every sample.
class ProcessDetailPane : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(const RunningProcess&)> forceQuit;
        std::function<void(const RunningProcess&)> quitTree;
    };

    ProcessDetailPane(ProcessService& service, Platform::FileManager& files, Platform::Pasteboard& pasteboard,
                      Callbacks callbacks, QWidget* parent = nullptr);

    void show(const std::optional<RunningProcess>& process);

private:
    void clear();
    QWidget* header(const RunningProcess& process);
    QWidget* measurements(const RunningProcess& process);
    QWidget* facts(const RunningProcess& process);

    ProcessService& m_service;
    Platform::FileManager& m_files;
    Platform::Pasteboard& m_pasteboard;
    Callbacks m_callbacks;
    QVBoxLayout* m_layout;
};

} // namespace Features::Processes
