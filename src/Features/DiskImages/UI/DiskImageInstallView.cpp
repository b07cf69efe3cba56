#include "Features/DiskImages/UI/DiskImageInstallView.h"

#include "Features/DiskImages/DiskImageInstallModel.h"
#include "UI/Kit/FileActions.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Features::DiskImages {

namespace {

constexpr int installViewIconSize = 32;

QLabel* installViewIcon(const QIcon& icon, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(icon.pixmap(installViewIconSize, installViewIconSize));
    label->setFixedWidth(installViewIconSize);
    return label;
}

} // namespace

DiskImageInstallView::DiskImageInstallView(DiskImageInstallModel& model, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_hooks(std::move(hooks))
{
    setMinimumSize(460, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->addWidget(UI::TextStyle::label(QStringLiteral("Open disk images"), 13, this, UI::TextStyle::Tone::primary, QFont::DemiBold));
    header->addStretch();
    m_spinner = new QProgressBar(this);
    m_spinner->setRange(0, 0);
    m_spinner->setTextVisible(false);
    m_spinner->setFixedSize(48, 10);
    header->addWidget(m_spinner);
    m_choose = new QPushButton(QStringLiteral("Choose a Disk Image…"), this);
    connect(m_choose, &QPushButton::clicked, this, [this] {
        if (m_hooks.choose)
            m_hooks.choose();
    });
    header->addWidget(m_choose);
    layout->addLayout(header);

    m_hint = UI::TextStyle::label(QStringLiteral("No disk image is open. Open an .iso or .img in the file manager, or choose one here."), 12,
        this, UI::TextStyle::Tone::secondary);
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* list = new QWidget(scroll);
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(8);
    m_rows->addStretch();
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);

    m_trashes = new QCheckBox(QStringLiteral("Move the disk image to the Trash after installing"), this);
    UI::TextStyle::setPixelSize(m_trashes, 12);
    connect(m_trashes, &QCheckBox::toggled, this, [this](bool on) { m_model.setTrashesImage(on); });
    layout->addWidget(m_trashes);

    m_messageLine = new QWidget(this);
    auto* messageLayout = new QHBoxLayout(m_messageLine);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    m_message = UI::TextStyle::label({}, 11, m_messageLine, UI::TextStyle::Tone::secondary);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messageLayout->addWidget(m_message, 1, Qt::AlignTop);
    m_open = new QPushButton(m_messageLine);
    connect(m_open, &QPushButton::clicked, this, [this] {
        if (m_model.lastInstalled() && m_hooks.openApp)
            m_hooks.openApp(*m_model.lastInstalled());
    });
    messageLayout->addWidget(m_open, 0, Qt::AlignTop);
    layout->addWidget(m_messageLine);

    auto* footer = UI::TextStyle::label(QStringLiteral("Apps are copied, never moved. A copy already installed goes to the Trash, "
                                                       "and only when it is the same app."),
        10, this, UI::TextStyle::Tone::secondary);
    footer->setWordWrap(true);
    layout->addWidget(footer);

    connect(&m_model, &DiskImageInstallModel::changed, this, [this] { redraw(); });
    redraw();
}

void DiskImageInstallView::redraw()
{
    m_spinner->setVisible(m_model.isWorking());
    m_choose->setEnabled(!m_model.isWorking());
    m_hint->setVisible(m_model.images().isEmpty());
    while (m_rows->count() > 1) {
        QLayoutItem* item = m_rows->takeAt(0);
        delete item->widget();
        delete item;
    }
    int at = 0;
    for (const InstallCandidate& candidate : m_model.candidates())
        m_rows->insertWidget(at++, row(candidate));
    for (const MountedImage& image : m_model.images())
        if (image.apps.isEmpty())
            m_rows->insertWidget(at++, imageRow(image));
    const QSignalBlocker blocker(m_trashes);
    m_trashes->setChecked(m_model.trashesImage());
    m_messageLine->setVisible(m_model.message().has_value());
    m_message->setText(m_model.message().value_or(QString()));
    m_open->setVisible(m_model.lastInstalled().has_value());
    if (m_model.lastInstalled())
        m_open->setText(QStringLiteral("Open ") + QFileInfo(*m_model.lastInstalled()).completeBaseName());
}

QWidget* DiskImageInstallView::row(const InstallCandidate& candidate)
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("installCandidate"));
    card->setStyleSheet(QStringLiteral("#installCandidate { background: rgba(127, 127, 127, 10); border-radius: 8px; }"));
    auto* layout = new QHBoxLayout(card);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(10);
    layout->addWidget(installViewIcon(UI::FileActions::icon(candidate.app), card));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(UI::TextStyle::label(candidate.title(), 12, card, UI::TextStyle::Tone::primary, QFont::Medium));
    QLabel* detail = UI::TextStyle::label(candidate.detail(), 10, card, UI::TextStyle::Tone::secondary);
    detail->setObjectName(QStringLiteral("detail"));
    detail->setWordWrap(true);
    if (candidate.isWarning())
        detail->setStyleSheet(QStringLiteral("color: #e67e22;"));
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    auto* button = new QPushButton(candidate.isReplace() ? QStringLiteral("Update") : QStringLiteral("Install"), card);
    button->setEnabled(!m_model.isWorking() && candidate.canInstall());
    connect(button, &QPushButton::clicked, this, [this, candidate] { m_model.install(candidate); });
    layout->addWidget(button);
    return card;
}

QWidget* DiskImageInstallView::imageRow(const MountedImage& image)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(installViewIcon(UI::Symbols::icon(QStringLiteral("externaldrive")), holder));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(UI::TextStyle::label(image.name(), 12, holder, UI::TextStyle::Tone::primary, QFont::Medium));
    texts->addWidget(UI::TextStyle::label(image.packages.isEmpty() ? QStringLiteral("No app on it") : QStringLiteral("Has an installer package"),
        10, holder, UI::TextStyle::Tone::secondary));
    layout->addLayout(texts, 1);
    if (!image.packages.isEmpty()) {
        auto* open = new QPushButton(QStringLiteral("Open in Installer"), holder);
        connect(open, &QPushButton::clicked, this, [this, package = image.packages.first()] {
            if (m_hooks.openPackage)
                m_hooks.openPackage(package);
        });
        layout->addWidget(open);
    }
    auto* eject = new QPushButton(QStringLiteral("Eject"), holder);
    connect(eject, &QPushButton::clicked, this, [this, image] { m_model.ejectAll(image); });
    layout->addWidget(eject);
    return holder;
}

} // namespace Features::DiskImages
