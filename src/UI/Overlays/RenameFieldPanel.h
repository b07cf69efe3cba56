#pragma once

#include "Base/Threads/SerialQueue.h"
#include "Shell/Files/FileRename.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace Platform {
class OwnWindows;
}

namespace UI {

class RenameFieldView;

// A small floating panel that renames one file or folder in place: the name
// in an editable field with its name part selected, Return renames, Escape
// or a click elsewhere cancels, and a refused name is explained in the panel,
// which stays open. At most one is on screen; showing another replaces it.
// The file work runs on the queue "com.tessary.app.renameField". GUI thread.
class RenameFieldPanel : public QObject {
    Q_OBJECT
public:
    using Renamed = std::function<void(const QString& newPath)>;

    explicit RenameFieldPanel(Platform::OwnWindows& windows, QObject* parent = nullptr);
    ~RenameFieldPanel() override;

    // Closes any open panel and opens one for the item. `onRenamed` is called
    // with the new path once the item has been renamed, after the panel closed.
    void show(const QString& path, Renamed onRenamed);
    void close();

    // The panel on screen, if any.
    RenameFieldView* panel() const { return m_panel; }

    // What the panel says for a refused name; nothing when it just closes.
    static std::optional<QString> refusal(Shell::FileRename::Problem problem);

signals:
    // A panel was put on screen (the field is focused with the name selected).
    void shown();

private:
    void open(int token, const QString& path, bool keepsExtension, Renamed onRenamed);
    void commit(int token, const QString& path, bool keepsExtension, const QString& typed, const Renamed& onRenamed);
    void committed(int token, const Shell::FileRename::Outcome& outcome, const Renamed& onRenamed);

    Platform::OwnWindows& m_windows;
    QPointer<RenameFieldView> m_panel;
    int m_generation = 0;
    bool m_committing = false;
    // Last, so that it is stopped before anything its work refers to goes.
    Base::SerialQueue m_queue{QStringLiteral("com.tessary.app.renameField")};
};

} // namespace UI
