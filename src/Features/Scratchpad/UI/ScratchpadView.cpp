#include "Features/Scratchpad/UI/ScratchpadView.h"

#include "Base/Files/AtomicFile.h"
#include "Features/Scratchpad/ScratchpadMarkdown.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Scratchpad/ScratchpadWindowModel.h"
#include "Features/Scratchpad/UI/ScratchpadTab.h"
#include "UI/Kit/DeleteConfirmation.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Scratchpad {

namespace {

constexpr int editorPixelSize = 13;
constexpr int editorPadding = 8;
constexpr int previewPadding = 14;
// An export is a document of the person's, readable as any file they save.
constexpr int exportPermissions = 0644;

QString chooseExportPath(QWidget* parent, const QString& proposedName)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Export"), proposedName,
                                        QStringLiteral("Markdown (*.md)"));
}

} // namespace

ScratchpadView::ScratchpadView(ScratchpadService& service, std::function<void(bool)> setOnTop, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_model(std::make_unique<ScratchpadWindowModel>(service))
    , m_setOnTop(std::move(setOnTop))
    , m_exportDestination([this](const QString& proposedName) { return chooseExportPath(this, proposedName); })
{
    setMinimumSize(380, 240);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeBar());
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);

    m_editor = new QPlainTextEdit(this);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    m_editor->setFont(UI::TextStyle::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), editorPixelSize));
    m_editor->document()->setDocumentMargin(editorPadding);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &ScratchpadView::editorChanged);

    m_previewText = new QTextBrowser(this);
    m_previewText->setFrameShape(QFrame::NoFrame);
    m_previewText->setOpenLinks(false);
    m_previewText->setOpenExternalLinks(false);
    m_previewText->document()->setDocumentMargin(previewPadding);
    m_previewText->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(m_previewText, &QTextBrowser::anchorClicked, this, &ScratchpadView::openLink);

    m_body = new QStackedWidget(this);
    m_body->addWidget(m_editor);
    m_body->addWidget(m_previewText);
    column->addWidget(m_body, 1);

    connect(&m_service, &ScratchpadService::notesChanged, this, [this] {
        showTabs();
        showSelected();
    });
    connect(&m_service, &ScratchpadService::selectionChanged, this, [this] {
        showTabs();
        showSelected();
    });
    showTabs();
    showSelected();
}

ScratchpadView::~ScratchpadView() = default;

void ScratchpadView::setExportDestination(std::function<QString(const QString&)> choose)
{
    m_exportDestination = std::move(choose);
}

QList<ScratchpadTab*> ScratchpadView::tabs() const
{
    return m_tabs;
}

QMessageBox* ScratchpadView::deleteConfirmation() const
{
    return m_confirmation;
}

QMessageBox* ScratchpadView::exportAlert() const
{
    return m_exportAlert;
}

bool ScratchpadView::isPreviewShown() const
{
    return m_body->currentWidget() == m_previewText;
}

QWidget* ScratchpadView::makeBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(6);

    auto* strip = new QWidget(bar);
    m_tabStrip = new QHBoxLayout(strip);
    m_tabStrip->setContentsMargins(0, 0, 0, 0);
    m_tabStrip->setSpacing(4);
    m_tabStrip->addStretch(1);
    auto* scroller = new QScrollArea(bar);
    scroller->setWidget(strip);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scroller->setFixedHeight(28);
    scroller->viewport()->setAutoFillBackground(false);
    strip->setAutoFillBackground(false);
    row->addWidget(scroller, 1);

    m_newNote = makeBarButton(QStringLiteral("plus"), QStringLiteral("New note"), QStringLiteral("New note"));
    connect(m_newNote, &QToolButton::clicked, this, [this] {
        m_model->addNote();
        showSelected();
    });
    m_preview = makeBarButton(QStringLiteral("eye"), QStringLiteral("Preview the Markdown"), QStringLiteral("Preview"));
    m_preview->setCheckable(true);
    connect(m_preview, &QToolButton::toggled, this, [this](bool on) {
        m_model->setPreviewing(on);
        showSelected();
    });
    m_onTop = makeBarButton(QStringLiteral("pin"), QStringLiteral("Keep on top of other windows"),
                            QStringLiteral("Keep on top"));
    m_onTop->setCheckable(true);
    connect(m_onTop, &QToolButton::toggled, this, [this](bool on) {
        m_model->setOnTop(on);
        if (m_setOnTop)
            m_setOnTop(on);
    });
    m_export = makeBarButton(QStringLiteral("square.and.arrow.up"), QStringLiteral("Save this note as a Markdown file"),
                             QStringLiteral("Export"));
    connect(m_export, &QToolButton::clicked, this, &ScratchpadView::exportSelected);
    for (QToolButton* button : {m_newNote, m_preview, m_onTop, m_export})
        row->addWidget(button);
    return bar;
}

QToolButton* ScratchpadView::makeBarButton(const QString& symbol, const QString& help, const QString& accessibleName)
{
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setIcon(UI::Symbols::icon(symbol));
    button->setToolTip(help);
    button->setAccessibleName(accessibleName);
    return button;
}

void ScratchpadView::showTabs()
{
    const QList<ScratchNote>& notes = m_service.notes();
    bool sameNotes = notes.size() == m_tabs.size();
    for (qsizetype index = 0; sameNotes && index < notes.size(); ++index)
        sameNotes = notes.at(index).id == m_tabs.at(index)->id();
    if (!sameNotes) {
        // A tab may be the one whose close button is being pressed.
        for (ScratchpadTab* gone : std::as_const(m_tabs)) {
            m_tabStrip->removeWidget(gone);
            gone->hide();
            gone->deleteLater();
        }
        m_tabs.clear();
        for (const ScratchNote& note : notes) {
            auto* tab = new ScratchpadTab(note.id);
            connect(tab, &ScratchpadTab::chosen, this, [this](const QUuid& id) { m_service.setSelectedID(id); });
            connect(tab, &ScratchpadTab::closeRequested, this, &ScratchpadView::closeTab);
            m_tabStrip->insertWidget(m_tabStrip->count() - 1, tab);
            m_tabs.append(tab);
        }
    }
    const std::optional<ScratchNote> selected = m_service.selected();
    for (qsizetype index = 0; index < notes.size(); ++index) {
        m_tabs.at(index)->setTitle(notes.at(index).title());
        m_tabs.at(index)->setSelected(selected && selected->id == notes.at(index).id);
    }
}

void ScratchpadView::showSelected()
{
    const std::optional<ScratchNote> note = m_service.selected();
    m_body->setVisible(note.has_value());
    const bool previewing = m_model->isPreviewing();
    if (m_preview->isChecked() != previewing) {
        const QSignalBlocker quiet(m_preview);
        m_preview->setChecked(previewing);
    }
    if (!note)
        return;
    // Another note gets a fresh editor: its text, its own undo.
    if (m_editorNote != note->id) {
        m_editorNote = note->id;
        m_fillingEditor = true;
        m_editor->setPlainText(note->text);
        m_fillingEditor = false;
    }
    m_body->setCurrentWidget(previewing ? static_cast<QWidget*>(m_previewText) : m_editor);
    if (previewing)
        showPreviewText();
}

void ScratchpadView::showPreviewText()
{
    if (const std::optional<ScratchNote> note = m_service.selected())
        m_previewText->setHtml(ScratchpadMarkdown::html(note->text));
}

void ScratchpadView::editorChanged()
{
    if (m_fillingEditor || !m_editorNote)
        return;
    m_service.update(*m_editorNote, m_editor->toPlainText());
}

void ScratchpadView::closeTab(const QUuid& id)
{
    if (m_model->closeTab(id))
        askBeforeDeleting();
}

void ScratchpadView::askBeforeDeleting()
{
    if (m_confirmation)
        return;
    m_confirmation = UI::DeleteConfirmation::open(
        this, QStringLiteral("Delete this note?"), QStringLiteral("Its text is not kept anywhere else."),
        QStringLiteral("Delete"), [this] { m_model->confirmDelete(); }, [this] { m_model->dismissDelete(); });
}

void ScratchpadView::openLink(const QUrl& url)
{
    if (ScratchpadMarkdown::opens(url))
        QDesktopServices::openUrl(url);
}

void ScratchpadView::exportSelected()
{
    const std::optional<ScratchNote> note = m_service.selected();
    if (!note || !m_exportDestination)
        return;
    const QString path = m_exportDestination(note->exportFileName());
    if (path.isEmpty())
        return;
    const Base::Result<void> written = Base::AtomicFile::write(path, note->text.toUtf8(), exportPermissions);
    if (!written)
        tellExportFailed(written.error());
}

void ScratchpadView::tellExportFailed(const QString& why)
{
    if (m_exportAlert)
        m_exportAlert->close();
    const QString title = QStringLiteral("The note could not be exported.");
    m_exportAlert = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::Ok, this);
    m_exportAlert->setTextFormat(Qt::PlainText);
    m_exportAlert->setInformativeText(why);
    m_exportAlert->setAttribute(Qt::WA_DeleteOnClose);
    m_exportAlert->open();
}

} // namespace Features::Scratchpad
