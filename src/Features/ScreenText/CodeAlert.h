#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace Features::ScreenText {

// The alert that reports copied codes: one payload or a count, the payloads
// cut to 600 characters, and "Open Link" only for one web link.
struct CodeAlert {
    static constexpr int shownCharacters = 600;

    QString message;
    QString informative;
    std::optional<QUrl> link;
    QStringList buttons;

    static CodeAlert forPayloads(const QStringList& payloads);
};

} // namespace Features::ScreenText
