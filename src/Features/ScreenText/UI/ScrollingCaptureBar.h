#pragma once

#include "UI/Kit/NonActivatingPanel.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace Platform {
class OwnWindows;
}

namespace Features::ScreenText {

class ScrollingCapture;

// The floating bar of a scrolling capture: frames and height so far,
// Automatic, Capture, Cancel and Done, and the status under them. Never takes
// the focus, so the person keeps scrolling where they were. GUI thread.
class ScrollingCaptureBar : public UI::NonActivatingPanel {
    Q_OBJECT

public:
    static constexpr int barWidth = 540;

    ScrollingCaptureBar(Platform::OwnWindows& windows, ScrollingCapture& capture, QWidget* parent = nullptr);

    QLabel* summary() const { return m_summary; }
    QLabel* status() const { return m_status; }
    QCheckBox* automatic() const { return m_automatic; }
    QPushButton* captureButton() const { return m_capture; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* doneButton() const { return m_done; }

    void refresh();

private:
    ScrollingCapture& m_scrolling;
    QLabel* m_summary = nullptr;
    QLabel* m_status = nullptr;
    QCheckBox* m_automatic = nullptr;
    QPushButton* m_capture = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_done = nullptr;
};

} // namespace Features::ScreenText
