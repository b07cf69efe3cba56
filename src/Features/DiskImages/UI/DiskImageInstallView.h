#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace Features::DiskImages {

class DiskImageInstallModel;
struct InstallCandidate;
struct MountedImage;

// The install window's content: the apps on the open images with their
// signature and what an install does, the images that hold no app, the
// choice to trash the image afterwards and the last result. Keeps no state
// of its own: it is drawn again whenever the model changes.
class DiskImageInstallView : public QWidget {
public:
    struct Hooks {
        std::function<void()> choose;
        std::function<void(const QString& package)> openPackage;
        std::function<void(const QString& app)> openApp;
    };

    DiskImageInstallView(DiskImageInstallModel& model, Hooks hooks, QWidget* parent = nullptr);

private:
    void redraw();
    QWidget* row(const InstallCandidate& candidate);
    QWidget* imageRow(const MountedImage& image);

    DiskImageInstallModel& m_model;
    Hooks m_hooks;
    QProgressBar* m_spinner = nullptr;
    QPushButton* m_choose = nullptr;
    QLabel* m_hint = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QCheckBox* m_trashes = nullptr;
    QWidget* m_messageLine = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_open = nullptr;
};

} // namespace Features::DiskImages
