#pragma once

#include <QUuid>

#include <optional>

namespace Features::Scratchpad {

class ScratchpadService;

// What the scratchpad window keeps while it lives: whether it previews the
// Markdown, whether it stays on top, and the note whose deletion waits for
// the person's answer. Notes change only through the service.
class ScratchpadWindowModel {
public:
    explicit ScratchpadWindowModel(ScratchpadService& service) : m_service(service) {}

    ScratchpadService& service() const { return m_service; }

    bool isPreviewing() const { return m_previewing; }
    void setPreviewing(bool previewing) { m_previewing = previewing; }
    bool isOnTop() const { return m_onTop; }
    void setOnTop(bool onTop) { m_onTop = onTop; }
    const std::optional<QUuid>& confirmingDelete() const { return m_confirmingDelete; }

    // A new empty note, selected and in the editor.
    void addNote();
    // A blank note goes at once; one with text waits for `confirmDelete()`.
    // True when the person is asked.
    bool closeTab(const QUuid& id);
    // Removes the note that was asked about, whichever is selected now.
    void confirmDelete();
    void dismissDelete() { m_confirmingDelete.reset(); }

private:
    ScratchpadService& m_service;
    bool m_previewing = false;
    bool m_onTop = false;
    std::optional<QUuid> m_confirmingDelete;
};

} // namespace Features::Scratchpad
