#include "Features/Servers/UI/TunnelEditor.h"

#include "Features/Servers/PortText.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Servers {

namespace {

QString tunnelKindTitle(Tunnel::Kind kind)
{
    switch (kind) {
    case Tunnel::Kind::local:
        return QStringLiteral("Local: reach the server's side from this computer");
    case Tunnel::Kind::remote: return QStringLiteral("Remote: expose this computer on the server");
    case Tunnel::Kind::dynamic: return QStringLiteral("SOCKS proxy through the server");
    }
    return {};
}

QWidget* labelledTunnelField(const QString& label, QWidget* control, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    column->addWidget(UI::TextStyle::label(label, 11, box, UI::TextStyle::Tone::secondary));
    control->setParent(box);
    column->addWidget(control);
    return box;
}

} // namespace

TunnelEditor::TunnelEditor(const Tunnel& draft, std::function<void(const Tunnel&)> onSave,
                           std::function<void()> onCancel, QWidget* parent)
    : QDialog(parent)
    , m_draft(draft)
    , m_onSave(std::move(onSave))
    , m_onCancel(std::move(onCancel))
{
    setWindowModality(Qt::WindowModal);
    setFixedWidth(400);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(12);

    m_title = UI::TextStyle::label({}, 15, this, UI::TextStyle::Tone::primary, QFont::DemiBold);
    column->addWidget(m_title);

    m_name = new QLineEdit(m_draft.name);
    m_name->setPlaceholderText(QStringLiteral("Production database"));
    column->addWidget(labelledTunnelField(QStringLiteral("Name"), m_name, this));
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_draft.name = text;
        refresh();
    });

    m_kind = new QComboBox;
    for (Tunnel::Kind kind : Tunnel::allKinds())
        m_kind->addItem(tunnelKindTitle(kind), int(kind));
    m_kind->setCurrentIndex(int(Tunnel::allKinds().indexOf(m_draft.kind)));
    column->addWidget(labelledTunnelField(QStringLiteral("Kind"), m_kind, this));
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_draft.kind = Tunnel::Kind(m_kind->itemData(index).toInt());
        refresh();
    });

    m_fields = new QWidget(this);
    auto* fields = new QVBoxLayout(m_fields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    column->addWidget(m_fields);
    // Every field is made once and only shown or hidden by the kind, so a
    // hidden one keeps its value.
    addPortField(QStringLiteral("Port on the server"), &Tunnel::remotePort);
    addPortField(QStringLiteral("Port on this computer"), &Tunnel::localPort);
    addPortField(QStringLiteral("SOCKS port on this computer"), &Tunnel::localPort);
    m_host = new QLineEdit(m_draft.targetHost);
    QWidget* hostBox = labelledTunnelField(QString(), m_host, m_fields);
    m_hostLabel = hostBox->findChild<QLabel*>();
    fields->addWidget(hostBox);
    connect(m_host, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_draft.targetHost = text;
        refresh();
    });
    addPortField(QStringLiteral("Port on that host"), &Tunnel::remotePort);

    m_startsAtLaunch = new QCheckBox(QStringLiteral("Start when Tessary opens"), this);
    m_startsAtLaunch->setChecked(m_draft.startsAtLaunch);
    column->addWidget(m_startsAtLaunch);
    connect(m_startsAtLaunch, &QCheckBox::toggled, this, [this](bool on) {
        m_draft.startsAtLaunch = on;
        refresh();
    });

    m_summary = new QLabel(this);
    m_summary->setTextFormat(Qt::PlainText);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    m_summary->setFont(mono);
    UI::TextStyle::setTone(m_summary, UI::TextStyle::Tone::secondary);
    column->addWidget(m_summary);

    auto* bottom = new QHBoxLayout;
    m_problem = UI::TextStyle::label({}, 10, this);
    m_problem->setStyleSheet(QStringLiteral("color: #ff9500;"));
    m_problem->setWordWrap(true);
    bottom->addWidget(m_problem, 1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setDefault(true);
    bottom->addWidget(m_cancel);
    bottom->addWidget(m_save);
    column->addLayout(bottom);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_draft.problem())
            return;
        m_answered = true;
        if (m_onSave)
            m_onSave(m_draft);
        accept();
    });
    connect(this, &QDialog::rejected, this, [this] {
        if (!m_answered && m_onCancel)
            m_onCancel();
        m_answered = true;
    });
    refresh();
}

QLineEdit* TunnelEditor::addPortField(const QString& label, qint64 Tunnel::*port)
{
    auto* field = new QLineEdit(PortText::shown(m_draft.*port));
    field->setPlaceholderText(QStringLiteral("Port"));
    field->setProperty("portLabel", label);
    QWidget* box = labelledTunnelField(label, field, m_fields);
    box->setProperty("portLabel", label);
    m_fields->layout()->addWidget(box);
    connect(field, &QLineEdit::textEdited, this, [this, port](const QString& text) {
        m_draft.*port = PortText::numericOnly(text);
        refresh();
    });
    return field;
}

QLineEdit* TunnelEditor::portField(const QString& label) const
{
    for (QLineEdit* field : m_fields->findChildren<QLineEdit*>()) {
        if (field->property("portLabel").toString() == label && field->parentWidget()->isVisibleTo(this))
            return field;
    }
    return nullptr;
}

bool TunnelEditor::isHostShown() const
{
    return m_host->parentWidget()->isVisibleTo(this);
}

QString TunnelEditor::problemText() const
{
    return m_problem->text();
}

void TunnelEditor::refresh()
{
    m_title->setText(m_draft.name.isEmpty() ? QStringLiteral("New tunnel") : m_draft.name);
    const QString onThisComputer = QStringLiteral("Port on this computer");
    const QString socks = QStringLiteral("SOCKS port on this computer");
    // Which boxes the kind shows, in its order.
    QStringList shown;
    switch (m_draft.kind) {
    case Tunnel::Kind::local: shown = {onThisComputer, QString(), QStringLiteral("Port on that host")}; break;
    case Tunnel::Kind::remote: shown = {QStringLiteral("Port on the server"), QString(), onThisComputer}; break;
    case Tunnel::Kind::dynamic: shown = {socks}; break;
    }
    auto* layout = static_cast<QVBoxLayout*>(m_fields->layout());
    QList<QWidget*> boxes;
    for (int i = 0; i < layout->count(); ++i)
        boxes.append(layout->itemAt(i)->widget());
    for (QWidget* box : boxes) {
        layout->removeWidget(box);
        box->hide();
    }
    for (const QString& label : shown) {
        for (QWidget* box : boxes) {
            const bool isHost = box == m_host->parentWidget();
            if ((label.isEmpty() && isHost) || (!label.isEmpty() && box->property("portLabel").toString() == label)) {
                layout->addWidget(box);
                box->show();
                break;
            }
        }
    }
    for (QWidget* box : boxes) {
        if (layout->indexOf(box) < 0)
            layout->addWidget(box);
    }
    const bool local = m_draft.kind == Tunnel::Kind::local;
    m_hostLabel->setText(local ? QStringLiteral("Host, as the server sees it")
                               : QStringLiteral("Host, as this computer sees it"));
    m_host->setPlaceholderText(local ? QStringLiteral("localhost or db.internal") : QStringLiteral("localhost"));
    m_summary->setText(m_draft.summary());
    const std::optional<QString> problem = m_draft.problem();
    m_problem->setText(problem.value_or(QString()));
    m_problem->setVisible(problem.has_value());
    m_save->setEnabled(!problem);
}

} // namespace Features::Servers
