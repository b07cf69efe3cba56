#pragma once

#include "Shell/Services/FileOpener.h"

#include <QDialog>

#include <functional>

class QListWidget;
class QPushButton;

namespace Features::Palette {

// "Open With…" of the file verbs: the applications registered for the
// file's type, the default first; Open (or a double click) hands the file
// to the chosen one. Only those applications are offered.
class OpenWithChooser : public QDialog {
public:
    using Chosen = std::function<void(const QString& applicationId)>;

    OpenWithChooser(const QString& path, const QList<Shell::FileOpener::Application>& applications, Chosen chosen,
                    QWidget* parent = nullptr);

    // Asks for the file's applications, then shows a chooser that deletes
    // itself when closed.
    static void ask(Shell::FileOpener& opening, const QString& path);

    QListWidget* list() const { return m_list; }
    QPushButton* openButton() const { return m_open; }

private:
    void openChosen();

    Chosen m_chosen;
    QList<Shell::FileOpener::Application> m_applications;
    QListWidget* m_list = nullptr;
    QPushButton* m_open = nullptr;
};

} // namespace Features::Palette
