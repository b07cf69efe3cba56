#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace UI {

// A pop-up of labelled values: shows none chosen when the value it is given
// is none of its options, and hands a chosen option's value over.
class SettingsPicker : public QComboBox {
    Q_OBJECT
public:
    SettingsPicker(const QList<std::pair<QString, QVariant>>& options, std::function<void(const QVariant&)> chosen,
                    QWidget* parent = nullptr);

    void show(const QVariant& value);
};

} // namespace UI
