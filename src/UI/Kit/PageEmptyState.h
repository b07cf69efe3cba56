#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace UI {

// What a page shows while it has nothing to list: a symbol, a title and a
// message centred in all the space offered, with an optional button.
class PageEmptyState : public QWidget {
public:
    struct Action {
        QString title;
        std::function<void()> run;
    };
    static constexpr int messageWidth = 380;

    PageEmptyState(const QString& symbol, const QString& title, const QString& message,
                    std::optional<Action> action = std::nullopt, QWidget* parent = nullptr);

    // Nothing without an action.
    QPushButton* button() const { return m_button; }
    void setMessage(const QString& message);
    QString message() const;

private:
    QLabel* m_message = nullptr;
    QPushButton* m_button = nullptr;
};

} // namespace UI
