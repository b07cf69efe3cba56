#include "Features/Servers/UI/ServersPage.h"

#include "Features/Servers/PortText.h"
#include "Features/Servers/ServerService.h"
#include "Features/Servers/ServersPageModel.h"
#include "Features/Servers/TunnelService.h"
#include "Features/Servers/UI/TunnelsEditorSection.h"
#include "UI/Kit/DeleteConfirmation.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Servers {

namespace {

struct ServerFieldSpec {
    QString label;
    QString prompt;
};

const QList<ServerFieldSpec>& serverFieldSpecs()
{
    static const QList<ServerFieldSpec> specs{
        {QStringLiteral("Name"), QStringLiteral("Production web")},
        {QStringLiteral("Host"), QStringLiteral("203.0.113.10 or web.example.com")},
        {QStringLiteral("User"), QStringLiteral("deploy")},
        {QStringLiteral("Port"), QStringLiteral("22")},
        {QStringLiteral("Key file"), QStringLiteral("~/.ssh/id_ed25519")},
        {QStringLiteral("Jump host"), QStringLiteral("bastion.example.com")},
    };
    return specs;
}

std::optional<QString> optionalServerText(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QWidget* horizontalRule(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

ServersPage::ServersPage(ServerService& servers, TunnelService& tunnels, QWidget* parent)
    : QWidget(parent)
    , m_servers(servers)
    , m_tunnels(tunnels)
    , m_model(std::make_unique<ServersPageModel>(servers, tunnels))
{
    setMinimumSize(520, 380);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(split);

    // The list, its empty state and its bar.
    auto* left = new QWidget(split);
    left->setMinimumWidth(200);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    m_list = new QListWidget(left);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    leftColumn->addWidget(m_list, 1);
    m_empty = UI::TextStyle::label(QStringLiteral("No servers yet. Add one or import from ~/.ssh/config."), 12, m_list,
                                   UI::TextStyle::Tone::secondary);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(16, 16, 16, 16);
    auto* emptyLayout = new QVBoxLayout(m_list->viewport());
    emptyLayout->addWidget(m_empty, 0, Qt::AlignCenter);
    leftColumn->addWidget(horizontalRule(left));
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 8, 8);
    bar->setSpacing(6);
    auto* plus = new QToolButton(left);
    plus->setIcon(UI::Symbols::icon(QStringLiteral("plus")));
    plus->setAutoRaise(true);
    plus->setToolTip(QStringLiteral("Add a server"));
    plus->setAccessibleName(QStringLiteral("Add a server"));
    m_minus = new QToolButton(left);
    m_minus->setIcon(UI::Symbols::icon(QStringLiteral("minus")));
    m_minus->setAutoRaise(true);
    m_minus->setToolTip(QStringLiteral("Remove the selected server"));
    m_minus->setAccessibleName(QStringLiteral("Remove the selected server"));
    m_import = new QPushButton(QStringLiteral("Import"), left);
    m_import->setFlat(true);
    m_import->setToolTip(QStringLiteral("Read hosts from ~/.ssh/config. That file is never written to."));
    bar->addWidget(plus);
    bar->addWidget(m_minus);
    bar->addStretch(1);
    bar->addWidget(m_import);
    leftColumn->addLayout(bar);

    // The editor.
    auto* scroll = new QScrollArea(split);
    scroll->setMinimumWidth(300);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* editor = new QWidget(scroll);
    auto* column = new QVBoxLayout(editor);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(14);
    m_title = UI::TextStyle::label({}, 15, editor, UI::TextStyle::Tone::primary, QFont::DemiBold);
    column->addWidget(m_title);
    for (const ServerFieldSpec& spec : serverFieldSpecs()) {
        auto* box = new QVBoxLayout;
        box->setSpacing(3);
        box->addWidget(UI::TextStyle::label(spec.label, 11, editor, UI::TextStyle::Tone::secondary));
        auto* field = new QLineEdit(editor);
        field->setPlaceholderText(spec.prompt);
        field->setProperty("serverField", spec.label);
        box->addWidget(field);
        column->addLayout(box);
        m_fields.append(field);
        connect(field, &QLineEdit::textEdited, this, [this, label = spec.label](const QString& text) {
            editField(label, text);
        });
    }
    QLabel* passwords = UI::TextStyle::label(
        QStringLiteral("Tessary never stores passwords. Use an ssh key, or let ssh ask you in the terminal."), 11,
        editor, UI::TextStyle::Tone::secondary);
    // The editor never scrolls sideways: its sentences wrap.
    passwords->setWordWrap(true);
    column->addWidget(passwords);
    m_importMessage = UI::TextStyle::label({}, 11, editor, UI::TextStyle::Tone::secondary);
    m_importMessage->setWordWrap(true);
    column->addWidget(m_importMessage);
    auto* buttons = new QHBoxLayout;
    m_save = new QPushButton(editor);
    m_save->setDefault(true);
    m_problem = UI::TextStyle::label({}, 10, editor);
    m_problem->setStyleSheet(QStringLiteral("color: #ff9500;"));
    m_connect = new QPushButton(QStringLiteral("Connect"), editor);
    buttons->addWidget(m_save);
    buttons->addWidget(m_problem);
    buttons->addWidget(m_connect);
    buttons->addStretch(1);
    column->addLayout(buttons);
    m_divider = horizontalRule(editor);
    column->addWidget(m_divider);
    m_tunnelsHolder = new QVBoxLayout;
    column->addLayout(m_tunnelsHolder);
    column->addStretch(1);
    scroll->setWidget(editor);
    split->addWidget(left);
    split->addWidget(scroll);
    split->setSizes({220, 400});

    connect(plus, &QToolButton::clicked, m_model.get(), &ServersPageModel::addNew);
    connect(m_minus, &QToolButton::clicked, m_model.get(), &ServersPageModel::askToDeleteSelected);
    connect(m_import, &QPushButton::clicked, m_model.get(), &ServersPageModel::importFromConfig);
    connect(m_save, &QPushButton::clicked, m_model.get(), &ServersPageModel::addOrSave);
    connect(m_connect, &QPushButton::clicked, m_model.get(), &ServersPageModel::connectDraft);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (m_filling)
            return;
        if (row >= 0 && row < m_servers.servers().size())
            m_model->select(m_servers.servers().at(row).id);
        else
            m_model->select(std::nullopt);
    });
    connect(&m_servers, &ServerService::serversChanged, this, &ServersPage::fillList);
    connect(m_model.get(), &ServersPageModel::changed, this, &ServersPage::showDraft);
    connect(m_model.get(), &ServersPageModel::confirmingDeleteChanged, this, &ServersPage::askToDelete);
    fillList();
    showDraft();
}

ServersPage::~ServersPage() = default;

QLineEdit* ServersPage::field(const QString& label) const
{
    for (QLineEdit* field : m_fields) {
        if (field->property("serverField").toString() == label)
            return field;
    }
    return nullptr;
}

QString ServersPage::problemText() const
{
    return m_problem->isVisibleTo(this) ? m_problem->text() : QString();
}

bool ServersPage::showsEmptyState() const
{
    return m_empty->isVisibleTo(this);
}

void ServersPage::fillList()
{
    m_filling = true;
    m_list->clear();
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(10);
    for (const SSHServer& server : m_servers.servers()) {
        auto* item = new QListWidgetItem(m_list);
        auto* row = new QWidget;
        auto* column = new QVBoxLayout(row);
        column->setContentsMargins(6, 3, 6, 3);
        column->setSpacing(1);
        column->addWidget(UI::TextStyle::label(server.name, 13, row));
        QLabel* destination = UI::TextStyle::label(server.destinationDescription(), 10, row,
                                                   UI::TextStyle::Tone::secondary);
        destination->setFont(mono);
        column->addWidget(destination);
        item->setSizeHint(row->sizeHint());
        item->setData(Qt::UserRole, server.id);
        m_list->setItemWidget(item, row);
        if (m_model->selection() == server.id)
            m_list->setCurrentItem(item);
    }
    m_empty->setVisible(m_servers.servers().isEmpty());
    m_filling = false;
    m_minus->setEnabled(m_model->selection().has_value());
}

void ServersPage::showDraft()
{
    const SSHServer& draft = m_model->draft();
    m_title->setText(m_model->title());
    const QStringList values{
        draft.name, draft.host, draft.user.value_or(QString()),
        draft.port ? QString::number(*draft.port) : QString(), draft.identityFile.value_or(QString()),
        draft.jumpHost.value_or(QString()),
    };
    // The fields are filled only when another server comes in, so what the
    // person types stays as typed ("22a" keeps its letter while storing no port).
    if (draft.id != m_shownID) {
        m_shownID = draft.id;
        for (qsizetype i = 0; i < m_fields.size(); ++i)
            m_fields.at(i)->setText(values.at(i));
    }
    m_importMessage->setText(m_model->importMessage().value_or(QString()));
    m_importMessage->setVisible(m_model->importMessage().has_value());
    m_save->setText(m_model->saveTitle());
    m_save->setEnabled(draft.isUsable());
    const std::optional<QString> problem = draft.problem();
    m_problem->setText(problem.value_or(QString()));
    m_problem->setVisible(problem && m_model->hasStartedEditing());
    m_connect->setVisible(!m_model->isNew());
    m_divider->setVisible(!m_model->isNew());
    m_minus->setEnabled(m_model->selection().has_value());

    const bool wantsSection = !m_model->isNew();
    if (m_tunnelsSection && (!wantsSection || m_tunnelsSection->property("serverID").toUuid() != draft.id)) {
        delete m_tunnelsSection;
        m_tunnelsSection = nullptr;
    }
    if (wantsSection && !m_tunnelsSection) {
        m_tunnelsSection = new TunnelsEditorSection(draft.id, m_tunnels, this);
        m_tunnelsSection->setProperty("serverID", draft.id);
        m_tunnelsHolder->addWidget(m_tunnelsSection);
    }
    if (!m_model->selection() && m_list->currentRow() >= 0) {
        m_filling = true;
        m_list->setCurrentRow(-1);
        m_list->clearSelection();
        m_filling = false;
    }
}

void ServersPage::editField(const QString& label, const QString& text)
{
    SSHServer draft = m_model->draft();
    if (label == u"Name")
        draft.name = text;
    else if (label == u"Host")
        draft.host = text;
    else if (label == u"User")
        draft.user = optionalServerText(text);
    else if (label == u"Port")
        draft.port = PortText::strict(text);
    else if (label == u"Key file")
        draft.identityFile = optionalServerText(text);
    else if (label == u"Jump host")
        draft.jumpHost = optionalServerText(text);
    m_model->setDraft(draft);
}

void ServersPage::askToDelete()
{
    if (!m_model->confirmingDelete() || m_confirmation)
        return;
    m_confirmation = UI::DeleteConfirmation::open(
        this, m_model->deleteTitle(), m_model->deleteText(), QStringLiteral("Delete"),
        [this] {
            m_confirmation = nullptr;
            m_model->confirmDelete();
        },
        [this] {
            m_confirmation = nullptr;
            m_model->dismissDelete();
        });
}

} // namespace Features::Servers
