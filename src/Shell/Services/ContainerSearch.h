#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

#include <functional>

namespace Shell {

// The palette's live rows for a query about containers, asked after the
// person's list filters (the scripts' workflows) take nothing; Docker
// provides it. GUI thread.
class ContainerSearch {
public:
    virtual ~ContainerSearch() = default;

    // False, and nothing delivered, when the query is no container query.
    virtual bool live(const QString& query, const std::function<void(const QList<Action>&)>& deliver) = 0;
};

} // namespace Shell
