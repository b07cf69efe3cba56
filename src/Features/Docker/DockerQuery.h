#pragma once

#include "Features/Docker/DockerContainer.h"

#include <QList>

#include <optional>

namespace Features::Docker {

// The palette's docker queries: "docker" and words that pick containers by
// name, image and compose project.
class DockerQuery {
public:
    // The words after the keyword (empty for the bare keyword); none when
    // the query is no docker query ("dockerfile", "doc").
    static std::optional<QString> filter(const QString& query);
    // The containers whose name, image and project hold every word, any case.
    static QList<DockerContainer> matching(const QList<DockerContainer>& containers, const QString& filter);
};

} // namespace Features::Docker
