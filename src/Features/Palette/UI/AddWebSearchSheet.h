#pragma once

#include "Features/Palette/AddWebSearchDraft.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace Features::Palette {

// "Add a Web Search": name, keyword and address, the first problem once a
// name or keyword is typed, and Add only while there is none. A fresh draft
// each time it opens, so a cancelled sheet leaves nothing behind.
class AddWebSearchSheet : public QDialog {
public:
    using OnAdd = std::function<void(const Core::WebSearch&)>;

    explicit AddWebSearchSheet(OnAdd onAdd, QWidget* parent = nullptr);

    const AddWebSearchDraft& draft() const { return m_draft; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* keywordField() const { return m_keyword; }
    QLineEdit* urlField() const { return m_url; }
    QPushButton* addButton() const { return m_add; }
    QString messageText() const;

private:
    void showDraft();
    void addAndClose();

    OnAdd m_onAdd;
    AddWebSearchDraft m_draft;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_keyword = nullptr;
    QLineEdit* m_url = nullptr;
    QLabel* m_messageIcon = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace Features::Palette
