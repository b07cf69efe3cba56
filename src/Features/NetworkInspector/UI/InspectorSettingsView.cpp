#include "Features/NetworkInspector/UI/InspectorSettingsView.h"

#include "Features/NetworkInspector/Http/CapturedBody.h"
#include "Features/NetworkInspector/NetworkInspectorService.h"
#include "UI/Kit/TextStyle.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::NetworkInspector {

namespace {

QLabel* inspectorSettingsNote(const QString& text, QWidget* parent)
{
    QLabel* label = UI::TextStyle::plainLabel(text, 10, parent);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

} // namespace

InspectorSettingsView::InspectorSettingsView(NetworkInspectorService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
{
    setFixedWidth(320);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto* form = new QFormLayout;
    m_port = new QLineEdit(this);
    m_exchanges = new QLineEdit(this);
    m_bodyBytes = new QLineEdit(this);
    form->addRow(QStringLiteral("Port"), m_port);
    form->addRow(QStringLiteral("Keep at most"), m_exchanges);
    form->addRow(QStringLiteral("Body limit (bytes)"), m_bodyBytes);
    column->addLayout(form);
    m_restartNote = inspectorSettingsNote(QStringLiteral("The limits apply at once. A new port needs a restart, and a "
                                                         "computer routed through Tessary is routed to the new port when it "
                                                         "comes up."),
                                          this);
    column->addWidget(m_restartNote);
    m_restart = new QPushButton(QStringLiteral("Restart Now"), this);
    column->addWidget(m_restart, 0, Qt::AlignLeft);
    auto* note = inspectorSettingsNote(QStringLiteral("The proxy listens on 127.0.0.1 only. Point an app at it with "
                                                      "HTTP_PROXY, or in its own network settings. The system proxy is "
                                                      "changed only when you press the button for it, and put back exactly "
                                                      "when you stop."),
                                       this);
    note->setFixedWidth(280);
    column->addWidget(note);

    for (const auto& [edit, which] : {std::pair{m_port, Field::port}, std::pair{m_exchanges, Field::maximumExchanges},
                                      std::pair{m_bodyBytes, Field::maximumBodyBytes}}) {
        connect(edit, &QLineEdit::editingFinished, this, [this, which = which] { commit(which); });
    }
    connect(m_restart, &QPushButton::clicked, this, [this] { m_service.restart(); });
    connect(&m_service, &NetworkInspectorService::stateChanged, this, &InspectorSettingsView::refresh);
    refresh();
}

// A field that loses the focus as the view is torn down finishes its
// editing: by then there is no view left to commit it.
InspectorSettingsView::~InspectorSettingsView()
{
    for (QLineEdit* edit : {m_port, m_exchanges, m_bodyBytes})
        disconnect(edit, nullptr, this, nullptr);
}

QLineEdit* InspectorSettingsView::field(Field which) const
{
    switch (which) {
    case Field::port:
        return m_port;
    case Field::maximumExchanges:
        return m_exchanges;
    case Field::maximumBodyBytes:
        break;
    }
    return m_bodyBytes;
}

bool InspectorSettingsView::showsRestart() const
{
    return !m_restart->isHidden();
}

std::optional<Core::ProxyConfiguration> InspectorSettingsView::committed(const Core::ProxyConfiguration& current,
                                                                         Field field, const QString& text,
                                                                         const QLocale& locale)
{
    bool ok = false;
    const qlonglong number = locale.toLongLong(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    Core::ProxyConfiguration next = current;
    switch (field) {
    case Field::port:
        if (number < 0 || number > 65535)
            return std::nullopt;
        next.port = uint16_t(number);
        break;
    case Field::maximumExchanges:
        next.maximumExchanges = std::max<qint64>(1, number);
        break;
    case Field::maximumBodyBytes:
        // The engine keeps no more than this of a body.
        if (number > CapturedBody::largestKept)
            return std::nullopt;
        next.maximumBodyBytes = std::max<qint64>(0, number);
        break;
    }
    return next;
}

QString InspectorSettingsView::shown(const Core::ProxyConfiguration& configuration, Field field, const QLocale& locale)
{
    switch (field) {
    case Field::port: {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        return plain.toString(configuration.port);
    }
    case Field::maximumExchanges:
        return locale.toString(configuration.maximumExchanges);
    case Field::maximumBodyBytes:
        break;
    }
    return locale.toString(configuration.maximumBodyBytes);
}

void InspectorSettingsView::commit(Field which)
{
    if (const auto next = committed(m_service.configuration(), which, field(which)->text(), QLocale()))
        m_service.setConfiguration(*next);
    // A refused text gives way to the value in force, focus or not.
    field(which)->setText(shown(m_service.configuration(), which, QLocale()));
    refresh();
}

void InspectorSettingsView::refresh()
{
    for (Field which : {Field::port, Field::maximumExchanges, Field::maximumBodyBytes}) {
        QLineEdit* edit = field(which);
        const QString text = shown(m_service.configuration(), which, QLocale());
        if (!edit->hasFocus() && edit->text() != text)
            edit->setText(text);
    }
    const bool running = m_service.isRunning();
    m_restartNote->setHidden(!running);
    m_restart->setHidden(!running);
}

} // namespace Features::NetworkInspector
