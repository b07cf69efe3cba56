#include "UI/Overlays/RenameFieldPanel.h"

#include "Base/Log/Log.h"
#include "UI/Overlays/PointerScreen.h"
#include "UI/Overlays/RenameFieldView.h"

#include <QFileInfo>
#include <QMetaObject>

namespace UI {

namespace {

// Centred on the pointer's screen, its lower edge 16% of the usable height
// above the middle.
void placeOnPointerScreen(QWidget* panel)
{
    const std::optional<QRect> area = PointerScreen::usableArea();
    if (!area)
        return;
    const QPointF centre = QRectF(*area).center();
    panel->move(int(centre.x()) - RenameFieldView::width / 2,
                int(centre.y() - 0.16 * area->height()) - RenameFieldView::height);
}

} // namespace

RenameFieldPanel::RenameFieldPanel(Platform::OwnWindows& windows, QObject* parent)
    : QObject(parent)
    , m_windows(windows)
{
}

RenameFieldPanel::~RenameFieldPanel()
{
    delete m_panel;
}

std::optional<QString> RenameFieldPanel::refusal(Shell::FileRename::Problem problem)
{
    return Shell::FileRename::sentence(problem);
}

void RenameFieldPanel::show(const QString& path, Renamed onRenamed)
{
    close();
    const int token = m_generation;
    m_queue.async([this, token, path, onRenamed = std::move(onRenamed)] {
        const bool keepsExtension = Shell::FileRename::keepsExtension(path);
        QMetaObject::invokeMethod(
            this, [=, this] { open(token, path, keepsExtension, onRenamed); }, Qt::QueuedConnection);
    });
}

void RenameFieldPanel::close()
{
    ++m_generation;
    m_committing = false;
    if (m_panel) {
        m_panel->hide();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
}

void RenameFieldPanel::open(int token, const QString& path, bool keepsExtension, Renamed onRenamed)
{
    if (token != m_generation)
        return;
    const QString name = QFileInfo(path).fileName();
    const int selected = int(Shell::FileRename::namePart(name, keepsExtension).size());
    auto* view = new RenameFieldView(
        m_windows, path, selected,
        [this, token, path, keepsExtension, onRenamed](const QString& typed) {
            commit(token, path, keepsExtension, typed, onRenamed);
        },
        [this, token] {
            if (token == m_generation)
                QMetaObject::invokeMethod(this, &RenameFieldPanel::close, Qt::QueuedConnection);
        });
    view->setAccessibleName(QStringLiteral("Rename"));
    placeOnPointerScreen(view);
    m_panel = view;
    view->present();
    view->selectName();
    emit shown();
}

void RenameFieldPanel::commit(int token, const QString& path, bool keepsExtension, const QString& typed,
                              const Renamed& onRenamed)
{
    if (token != m_generation || m_committing)
        return;
    m_committing = true;
    m_queue.async([this, token, path, keepsExtension, typed, onRenamed] {
        const Shell::FileRename::Outcome outcome = Shell::FileRename::perform(path, typed, keepsExtension);
        QMetaObject::invokeMethod(
            this, [=, this] { committed(token, outcome, onRenamed); }, Qt::QueuedConnection);
    });
}

void RenameFieldPanel::committed(int token, const Shell::FileRename::Outcome& outcome, const Renamed& onRenamed)
{
    const bool current = token == m_generation;
    if (current)
        m_committing = false;
    if (const QString* renamed = std::get_if<QString>(&outcome)) {
        // The item has its new name even when the panel has gone meanwhile.
        if (current)
            close();
        if (onRenamed)
            onRenamed(*renamed);
        return;
    }
    if (!current)
        return;
    const auto problem = std::get<Shell::FileRename::Problem>(outcome);
    if (const std::optional<QString> message = refusal(problem))
        m_panel->showRefusal(*message);
    else
        close();
}

} // namespace UI
