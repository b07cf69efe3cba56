#pragma once

#include "Features/ScreenText/AnnotationLayout.h"

#include <QWidget>

class QLineEdit;

namespace Features::ScreenText {

class AnnotationDocument;
struct Annotation;

// The editor's canvas: dark grey, the rendered capture centred at no more
// than one point per pixel, the mark being dragged out, and the text field
// where text is typed. Every press, move and release goes to the document.
// Answers the Edit menu's Undo and Redo while it has the focus.
class AnnotationCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int textFieldWidth = 220;

    explicit AnnotationCanvas(AnnotationDocument& document, QWidget* parent = nullptr);

    AnnotationLayout layout() const;
    QLineEdit* textField() const { return m_textField; }

    // The preview of a mark being dragged, at screen resolution.
    static void paintDraft(QPainter& painter, const Annotation& mark, const AnnotationLayout& layout);

public slots:
    void undo();
    void redo();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTextField();

    AnnotationDocument& m_document;
    QLineEdit* m_textField = nullptr;
};

} // namespace Features::ScreenText
