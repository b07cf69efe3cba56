#pragma once

#include <QStringList>
#include <QWidget>

namespace Features::Storage {

// Key caps and what they do, in the Find page's legend.
class KeyHint : public QWidget {
    Q_OBJECT
public:
    KeyHint(const QStringList& keys, const QString& label, QWidget* parent = nullptr);

    // The page's legend.
    struct Entry {
        QStringList keys;
        QString label;
    };
    static QList<Entry> findPageHints();
};

} // namespace Features::Storage
