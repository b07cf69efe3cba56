#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QJsonValue;

namespace Features::Scripts {

// One row a filter printed.
struct ScriptFilterItem {
    struct Icon {
        enum class Kind { image, fileIcon };
        Kind kind;
        QString path;
        friend bool operator==(const Icon&, const Icon&) = default;
    };
    struct Modifier {
        QString key;
        QStringList arguments;
        std::optional<QString> subtitle;
        bool isValid = true;
        friend bool operator==(const Modifier&, const Modifier&) = default;
    };

    std::optional<QString> uid;
    QString title; // never empty
    std::optional<QString> subtitle = {};
    QStringList arguments = {};
    bool isValid = true;
    std::optional<QString> autocomplete = {};
    std::optional<Icon> icon = {};
    std::optional<QString> quicklookURL = {};
    std::optional<QString> copyText = {};
    std::optional<QString> largeType = {};
    QList<Modifier> mods = {}; // by key, ascending

    // Nothing when the object has no usable title.
    static std::optional<ScriptFilterItem> fromJson(const QJsonObject& object);

    // A string as written, a number as its decimal text; anything else none.
    static std::optional<QString> text(const QJsonValue& value);
    static QStringList argumentList(const QJsonValue& value);

    friend bool operator==(const ScriptFilterItem&, const ScriptFilterItem&) = default;
};

} // namespace Features::Scripts
