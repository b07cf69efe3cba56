#include "Features/NetworkInspector/UI/RequestEditorView.h"

#include "UI/Kit/PageHeading.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::NetworkInspector {

namespace {

QFont requestEditorMono(double pixelSize)
{
    return UI::TextStyle::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), pixelSize);
}

QPlainTextEdit* requestEditorText(const QString& text, QWidget* parent)
{
    auto* editor = new QPlainTextEdit(text, parent);
    editor->setFont(requestEditorMono(11));
    editor->setMinimumHeight(110);
    editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    return editor;
}

} // namespace

RequestEditorView::RequestEditorView(const RequestDraft& draft, std::function<void(const RequestDraft&)> send,
                                     std::function<void()> cancel, QWidget* parent)
    : QDialog(parent)
    , m_draft(draft)
    , m_onSend(std::move(send))
    , m_onCancel(std::move(cancel))
{
    setWindowTitle(QStringLiteral("Edit & Replay"));
    setFixedSize(620, 520);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Edit & Replay"), this);
    UI::TextStyle::setPixelSize(title, 13, QFont::DemiBold);
    column->addWidget(title);

    auto* top = new QHBoxLayout;
    m_method = new QLineEdit(m_draft.method, this);
    m_method->setPlaceholderText(QStringLiteral("Method"));
    m_method->setFixedWidth(90);
    m_url = new QLineEdit(m_draft.url, this);
    m_url->setPlaceholderText(QStringLiteral("URL"));
    for (QLineEdit* field : {m_method, m_url})
        field->setFont(requestEditorMono(12));
    top->addWidget(m_method);
    top->addWidget(m_url, 1);
    column->addLayout(top);
    column->addWidget(new UI::PageHeading(QStringLiteral("Headers, one Name: value per line"), this));
    m_headers = requestEditorText(m_draft.headers, this);
    column->addWidget(m_headers, 1);
    column->addWidget(new UI::PageHeading(QStringLiteral("Body"), this));
    m_body = requestEditorText(m_draft.body, this);
    column->addWidget(m_body, 1);

    auto* bottom = new QHBoxLayout;
    m_problemIcon = new QLabel(this);
    m_problemIcon->setPixmap(UI::Symbols::tinted(QStringLiteral("exclamationmark.triangle"), QColor(0xff, 0x95, 0x00), 12));
    bottom->addWidget(m_problemIcon, 0, Qt::AlignVCenter);
    m_bottom = new QLabel(this);
    m_bottom->setTextFormat(Qt::PlainText);
    m_bottom->setWordWrap(true);
    bottom->addWidget(m_bottom, 1);
    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_send = new QPushButton(QStringLiteral("Send"), this);
    m_send->setDefault(true);
    m_send->setAutoDefault(true);
    cancelButton->setAutoDefault(false);
    bottom->addWidget(cancelButton);
    bottom->addWidget(m_send);
    column->addLayout(bottom);

    connect(m_method, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_draft.method = text;
        refresh();
    });
    connect(m_url, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_draft.url = text;
        refresh();
    });
    connect(m_headers, &QPlainTextEdit::textChanged, this, [this] {
        m_draft.headers = m_headers->toPlainText();
        refresh();
    });
    connect(m_body, &QPlainTextEdit::textChanged, this, [this] { m_draft.body = m_body->toPlainText(); });
    connect(cancelButton, &QPushButton::clicked, this, &RequestEditorView::reject);
    connect(m_send, &QPushButton::clicked, this, &RequestEditorView::accept);
    refresh();
}

QString RequestEditorView::bottomText() const
{
    return m_bottom->text();
}

void RequestEditorView::refresh()
{
    const auto problem = m_draft.problem();
    m_problemIcon->setVisible(problem.has_value());
    m_send->setEnabled(!problem);
    UI::TextStyle::setPixelSize(m_bottom, problem ? 11 : 10);
    QPalette palette = this->palette();
    if (problem)
        palette.setColor(QPalette::WindowText, QColor(0xff, 0x95, 0x00));
    else
        palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    m_bottom->setPalette(palette);
    m_bottom->setText(problem.value_or(QStringLiteral("Sent directly, not through the proxy, as a new row. The original "
                                                      "is kept, and the two open side by side.")));
}

void RequestEditorView::accept()
{
    // Return reaches here too: a draft with a problem never goes out.
    if (m_draft.problem())
        return;
    // Closing may delete the sheet, so what it hands on is taken first.
    const auto send = m_onSend;
    const RequestDraft draft = m_draft;
    QDialog::accept();
    if (send)
        send(draft);
}

void RequestEditorView::reject()
{
    const auto cancel = m_onCancel;
    QDialog::reject();
    if (cancel)
        cancel();
}

} // namespace Features::NetworkInspector
