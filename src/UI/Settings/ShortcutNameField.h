#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace UI {

// A field for the name of one of the person's scripts (where a Shortcut is asked for), under its title,
// with the warning line when the library was listed and lacks the name.
// The text is reported exactly as typed; the check trims spaces and tabs.
class ShortcutNameField : public QWidget {
    Q_OBJECT
public:
    // Nothing until read; then the names, or nothing when they cannot be
    // listed, which flags no name.
    using Library = std::optional<std::optional<QStringList>>;

    ShortcutNameField(const QString& title, const QString& text, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QString text() const;
    void setLibrary(const Library& library);

    // The warning for a name; empty when none is due.
    static QString missingWarning(const QString& name, const Library& library);
    // What a footer says of the Shortcuts: nothing until the library
    // answers, the sentence given when it was listed, else why no name is
    // checked.
    static QString shortcutsSentence(const QString& listed, const Library& library);

signals:
    void textChanged(const QString& text);

private:
    void refreshWarning();

    QLineEdit* m_field = nullptr;
    QLabel* m_warning = nullptr;
    Library m_library;
};

} // namespace UI
