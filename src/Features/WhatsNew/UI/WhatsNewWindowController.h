#pragma once

#include "Shell/Hub/PanelSectionDescriptions.h"
#include "UI/Kit/WindowRoom.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace Features::WhatsNew {

class WhatsNewModel;

// The one What's New window: made on the first show, kept while closed and
// reused, its content replaced and centred in its room again at every show. Its rows name
// the sections the features describe.
class WhatsNewWindowController : public QObject {
    Q_OBJECT
public:
    explicit WhatsNewWindowController(const Shell::Contributions& contributions, UI::WindowRoom room = {});
    ~WhatsNewWindowController() override;

    void show(std::unique_ptr<WhatsNewModel> model);
    QWidget* window() const { return m_window.get(); }

private:
    const Shell::PanelSectionDescriptions m_sections;
    const UI::WindowRoom m_room;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<WhatsNewModel> m_model;
};

} // namespace Features::WhatsNew
