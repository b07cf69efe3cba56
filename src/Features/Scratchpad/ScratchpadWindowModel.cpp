#include "Features/Scratchpad/ScratchpadWindowModel.h"

#include "Features/Scratchpad/ScratchpadService.h"

#include <utility>

namespace Features::Scratchpad {

void ScratchpadWindowModel::addNote()
{
    m_service.add();
    m_previewing = false;
}

bool ScratchpadWindowModel::closeTab(const QUuid& id)
{
    for (const ScratchNote& note : m_service.notes()) {
        if (note.id != id)
            continue;
        if (!note.isBlank()) {
            m_confirmingDelete = id;
            return true;
        }
        m_service.remove(id);
        return false;
    }
    return false;
}

void ScratchpadWindowModel::confirmDelete()
{
    if (const std::optional<QUuid> id = std::exchange(m_confirmingDelete, std::nullopt))
        m_service.remove(*id);
}

} // namespace Features::Scratchpad
