#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Features::Clipboard {

// Bytes read as UTF-8 with nothing replaced: any broken sequence gives nothing.
struct StrictUtf8 {
    static std::optional<QString> text(const QByteArray& bytes);
};

} // namespace Features::Clipboard
