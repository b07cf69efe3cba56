#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace Platform {

// Which application is in front. Read and signalled on the GUI thread.
class FrontmostApplication : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The application's identifier, none when nothing is in front or it has
    // no identifier.
    virtual std::optional<QString> identifier() const = 0;

signals:
    // Another application came to the front; an empty identifier means none.
    void activated(const QString& identifier);
};

} // namespace Platform
