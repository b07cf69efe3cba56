#pragma once

#include <functional>

class QMessageBox;
class QString;
class QWidget;

namespace UI {

// The question before something is removed for good: its title, one
// sentence, the removing button and Cancel, modal to its window and gone
// once answered. `confirmed` runs when the removing button was pressed,
// `dismissed` however else it closes.
class DeleteConfirmation {
public:
    static QMessageBox* open(QWidget* parent, const QString& title, const QString& message, const QString& action,
                             std::function<void()> confirmed, std::function<void()> dismissed);
};

} // namespace UI
