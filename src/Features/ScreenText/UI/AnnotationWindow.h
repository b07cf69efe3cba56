#pragma once

#include "Base/Result.h"
#include "Features/ScreenText/Annotation.h"

#include <QList>
#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QToolButton;

namespace Features::ScreenText {

class AnnotationCanvas;
class AnnotationDocument;

// One "Annotate" window: the toolbar of tools, colours and actions over the
// canvas. Copy, Pin and Save each export a new file first; the window stays
// open. Closing it discards the marks without asking. GUI thread.
class AnnotationWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int copiedMilliseconds = 1500;

    struct Hooks {
        // One clipboard item with the PNG and the file's address; false when
        // it could not be written.
        std::function<bool(const QString& path)> copy;
        std::function<void(const QString& path)> pin;
        // The kept file, or why it was not kept (the person has been told).
        std::function<Base::Result<QString>(const QString& path)> save;
        std::function<void(const QString& path)> reveal;
    };

    AnnotationWindow(std::unique_ptr<AnnotationDocument> document, Hooks hooks, QWidget* parent = nullptr);
    ~AnnotationWindow() override;

    AnnotationDocument& document() { return *m_document; }
    AnnotationCanvas& canvas() { return *m_canvas; }
    QAbstractButton* toolButton(Annotation::Tool tool) const;
    QList<QAbstractButton*> swatches() const;
    QLabel* secretsNote() const { return m_note; }
    QToolButton* undoButton() const { return m_undo; }
    QAbstractButton* copyButton() const { return m_copy; }
    QAbstractButton* pinButton() const { return m_pin; }
    QAbstractButton* saveButton() const { return m_save; }
    QLabel* copiedNote() const { return m_copiedNote; }

public slots:
    // Also what the Edit menu's Copy (Ctrl+C) and Ctrl+S reach.
    void copy();
    void pin();
    void save();

public:

private:
    void refresh();

    std::unique_ptr<AnnotationDocument> m_document;
    Hooks m_hooks;
    AnnotationCanvas* m_canvas = nullptr;
    QList<std::pair<Annotation::Tool, QAbstractButton*>> m_tools;
    QList<std::pair<Annotation::Colour, QAbstractButton*>> m_swatches;
    QWidget* m_swatchRow = nullptr;
    QLabel* m_note = nullptr;
    QToolButton* m_undo = nullptr;
    QAbstractButton* m_copy = nullptr;
    QAbstractButton* m_pin = nullptr;
    QAbstractButton* m_save = nullptr;
    QLabel* m_copiedNote = nullptr;
    QList<QTimer*> m_copiedResets;
};

} // namespace Features::ScreenText
