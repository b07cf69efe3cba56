#pragma once

#include <QUuid>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QMessageBox;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace Features::Servers {

class ServerService;
class ServersPageModel;
class TunnelService;
class TunnelsEditorSection;

// The "Servers & Tunnels" page: the saved servers on the left; on the right
// the editor of one, with Import, Connect and, for a saved server, its
// tunnels. Deleting asks first and takes the server's tunnels with it.
class ServersPage : public QWidget {
    Q_OBJECT
public:
    ServersPage(ServerService& servers, TunnelService& tunnels, QWidget* parent = nullptr);
    ~ServersPage() override;

    ServersPageModel& model() { return *m_model; }
    QListWidget* list() const { return m_list; }
    QToolButton* minusButton() const { return m_minus; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* connectButton() const { return m_connect; }
    QPushButton* importButton() const { return m_import; }
    QLineEdit* field(const QString& label) const;
    QString problemText() const;
    bool showsEmptyState() const;
    TunnelsEditorSection* tunnelsSection() const { return m_tunnelsSection; }
    QMessageBox* deleteConfirmation() const { return m_confirmation; }

private:
    void fillList();
    void showDraft();
    void editField(const QString& label, const QString& text);
    void askToDelete();

    ServerService& m_servers;
    TunnelService& m_tunnels;
    std::unique_ptr<ServersPageModel> m_model;
    QListWidget* m_list = nullptr;
    QLabel* m_empty = nullptr;
    QToolButton* m_minus = nullptr;
    QPushButton* m_import = nullptr;
    QLabel* m_title = nullptr;
    QList<QLineEdit*> m_fields;
    QLabel* m_importMessage = nullptr;
    QPushButton* m_save = nullptr;
    QLabel* m_problem = nullptr;
    QPushButton* m_connect = nullptr;
    QWidget* m_divider = nullptr;
    QVBoxLayout* m_tunnelsHolder = nullptr;
    TunnelsEditorSection* m_tunnelsSection = nullptr;
    QMessageBox* m_confirmation = nullptr;
    bool m_filling = false;
    QUuid m_shownID;
};

} // namespace Features::Servers
