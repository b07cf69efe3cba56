#pragma once

#include "Features/Docker/DockerContainer.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace UI {
class PanelIconButton;
class PanelLinkButton;
class PanelSpinner;
class PanelWarningLine;
}

namespace Features::Docker {

class DockerService;

// The panel's Containers section: the person's containers with start, stop,
// restart and their last log lines, the first few until all are asked for.
// Reads the containers with their usage each time it comes on screen.
class DockerCardView : public QWidget {
    Q_OBJECT
public:
    DockerCardView(DockerService& service, int collapsedCount, QWidget* parent = nullptr);

    // The header's line, which the home tile shows too.
    static QString statusLine(const DockerService& service);
    // The log popover while it is open.
    QWidget* logPopover() const { return m_logPopover; }

private:
    void showContainers();
    QWidget* containerRow(const DockerContainer& container);
    void showLog(const DockerContainer& container);

    DockerService& m_service;
    int m_collapsedCount;
    bool m_showsAll = false;
    QLabel* m_header = nullptr;
    UI::PanelSpinner* m_spinner = nullptr;
    UI::PanelIconButton* m_refresh = nullptr;
    QLabel* m_message = nullptr;
    QVBoxLayout* m_list = nullptr;
    UI::PanelLinkButton* m_allButton = nullptr;
    UI::PanelWarningLine* m_error = nullptr;
    QPointer<QWidget> m_logPopover;
    QPointer<QPlainTextEdit> m_logText;
};

} // namespace Features::Docker
