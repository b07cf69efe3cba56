#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Features::Uninstaller {

// Where the checker of app updates shows itself on the Applications page:
// the view of its Updates tab and what the tab's title counts. The feature
// that checks fills it; until then the tab holds an empty state and its
// title no count. GUI thread.
class AppUpdatesTab : public QObject {
    Q_OBJECT
public:
    using MakeView = std::function<QWidget*(QWidget* parent)>;

    explicit AppUpdatesTab(QObject* parent = nullptr);

    void setView(MakeView make);
    const MakeView& view() const { return m_view; }

    // After each check that finished: when, and how many updates it found.
    void setResults(const QDateTime& lastChecked, qsizetype updates);
    const std::optional<QDateTime>& lastChecked() const { return m_lastChecked; }
    qsizetype updates() const { return m_updates; }

    // "Updates", with the count once a finished check found any.
    QString title() const;
    static QString title(const std::optional<QDateTime>& lastChecked, qsizetype updates);

signals:
    void changed();

private:
    MakeView m_view;
    std::optional<QDateTime> m_lastChecked;
    qsizetype m_updates = 0;
};

} // namespace Features::Uninstaller
