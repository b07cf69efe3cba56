#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace Features::ScreenText {

// Whether a code's payload is a web address worth offering to open: http or
// https (any letter case) with a host, after trimming.
class QRLink {
public:
    static std::optional<QUrl> web(const QString& payload);
};

} // namespace Features::ScreenText
