#include "Shell/Controls/ControlCatalogueModel.h"

#include "Shell/Controls/ControlCatalogue.h"

namespace Shell {

ControlCatalogueModel::ControlCatalogueModel(Build build, QObject* parent)
    : QObject(parent)
    , m_build(std::move(build))
    , m_groups(m_build())
{
}

void ControlCatalogueModel::set(const QString& id, bool on)
{
    for (const ControlGroup& group : m_groups) {
        for (const Control& control : group.controls) {
            if (control.id != id)
                continue;
            // A copy: the rebuild replaces the list that holds it.
            const auto setOn = control.setOn;
            if (setOn)
                setOn(on);
            rebuild();
            return;
        }
    }
}

void ControlCatalogueModel::rebuild()
{
    m_groups = m_build();
    emit rebuilt();
}

QString ControlCatalogueModel::summary(const QList<ControlGroup>& groups)
{
    return QStringLiteral("%1 of %2 switched on. Anything that needs a permission or a shortcut says so rather than "
                          "failing quietly.")
        .arg(ControlCatalogue::enabledCount(groups))
        .arg(ControlCatalogue::switchCount(groups));
}

} // namespace Shell
