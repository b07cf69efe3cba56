#include "Features/Trash/TrashEmptyingControl.h"

#include "Features/Trash/TrashEmptier.h"

namespace Features::Trash {

TrashEmptyingControl::TrashEmptyingControl(TrashEmptier& emptier, std::function<void()> begin)
    : m_emptier(emptier)
    , m_begin(std::move(begin))
{
}

bool TrashEmptyingControl::isBusy() const
{
    return m_emptier.isBusy();
}

void TrashEmptyingControl::begin()
{
    m_begin();
}

void TrashEmptyingControl::watch(QObject* context, std::function<void()> changed)
{
    QObject::connect(&m_emptier, &TrashEmptier::isBusyChanged, context, [changed = std::move(changed)] { changed(); });
}

} // namespace Features::Trash
