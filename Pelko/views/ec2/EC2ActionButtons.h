#pragma once
// The action row of the instance detail view: the "Instance State" menu (Start, Stop, Reboot,
// Terminate), the "Actions" menu (Copy SSH Command, Console Output, Create Image, Modify Type,
// Associate Elastic IP) and a small spinner while any instance action of the screen runs. Stop,
// Reboot and Terminate ask first. Also the console-output sheet that only this row opens.
//
//   auto* actions = new EC2ActionButtons(instance, ec2ViewModel, appViewModel);
//   ...
//   actions->setInstance(refreshedInstance);   // the same instance after a list refresh
//
// Everything acts through the screen's EC2ViewModel. The sheets and confirmations are window-modal
// on the row's window and keep working when the row itself is rebuilt (another selection).

#include "Pelko/models/ec2/EC2Instance.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace pelko {

class BoundedTextView;
class BusyIndicator;
class EC2ViewModel;
class LoadingView;
class PlaceholderView;

// The console-output sheet: "Console Output — <name>", a "Done" button (Escape), and the loading
// state, the text, or the "No Console Output" placeholder.
class ConsoleOutputView : public QDialog {
    Q_OBJECT
public:
    ConsoleOutputView(const QString& instanceName, QWidget* parent = nullptr);

    // Opens the sheet on `parent`'s window and fetches the instance's console output into it. The
    // sheet shows only the answer of its own fetch, never the text of an earlier opening; closing
    // it clears the view model's consoleOutput.
    static ConsoleOutputView* present(QWidget* parent, EC2ViewModel* viewModel, const QString& instanceId,
                                      const QString& instanceName);

    QString instanceName() const { return instanceName_; }
    const std::optional<QString>& output() const { return output_; }
    bool isLoading() const { return isLoading_; }
    void setOutput(const std::optional<QString>& output);
    void setLoading(bool loading);

    // What the content shows now.
    enum class Content { loading, text, placeholder };
    Content content() const;
    QString titleText() const;
    QString shownText() const;

private:
    void refresh();

    QString instanceName_;
    std::optional<QString> output_;
    bool isLoading_ = false;
    QLabel* title_;
    QStackedWidget* stack_;
    LoadingView* loading_;
    BoundedTextView* text_;
    // The output given to text_, which fills in steps.
    std::optional<QString> shown_;
    PlaceholderView* placeholder_;
};

class EC2ActionButtons : public QWidget {
    Q_OBJECT
public:
    EC2ActionButtons(const EC2Instance& instance, EC2ViewModel* viewModel, QWidget* parent = nullptr);

    const EC2Instance& instance() const { return instance_; }
    // The instance shown changed (a refresh brought a new state or address).
    void setInstance(const EC2Instance& instance);

    // "ssh [-i ~/.ssh/<key>.pem] ec2-user@<public or private address>"; empty when the instance has
    // neither address. A key name of anything but letters, digits, ".", "_" and "-" is put in
    // single quotes, so the pasted command runs ssh with that file and nothing else.
    static QString sshCommand(const EC2Instance& instance);

    // The menus and their items (for the detail view's tests and for keyboard access).
    QToolButton* instanceStateButton() const { return stateButton_; }
    QToolButton* actionsButton() const { return actionsButton_; }
    QAction* startAction() const { return start_; }
    QAction* stopAction() const { return stop_; }
    QAction* rebootAction() const { return reboot_; }
    QAction* terminateAction() const { return terminate_; }
    QAction* copySSHAction() const { return copySSH_; }
    QAction* consoleOutputAction() const { return consoleOutput_; }
    QAction* createImageAction() const { return createImage_; }
    QAction* modifyTypeAction() const { return modifyType_; }
    QAction* associateEIPAction() const { return associateEIP_; }
    BusyIndicator* busyIndicator() const { return spinner_; }

    bool isCopiedSSH() const { return copiedSSH_; }
    static constexpr int kCopiedResetMs = 1500;

    // What the items do (also callable directly).
    void copySSHCommand();
    void confirmStop();
    void confirmReboot();
    void confirmTerminate();
    void openConsoleOutput();
    void openCreateImage();
    void openModifyType();
    void openAssociateElasticIP();

private:
    void refresh();
    void setCopiedSSH(bool copied);
    // Asks `question`; on `button`, runs `action` on the instance (if the screen is still there).
    void confirmOnInstance(const QString& title, const QString& question, const QString& button,
                           std::function<void(EC2ViewModel&, const QString&)> action);
    QWidget* sheetParent();

    EC2Instance instance_;
    QPointer<EC2ViewModel> viewModel_;
    bool copiedSSH_ = false;

    QToolButton* stateButton_;
    QToolButton* actionsButton_;
    BusyIndicator* spinner_;
    QAction* start_;
    QAction* stop_;
    QAction* reboot_;
    QAction* terminate_;
    QAction* copySSH_;
    QAction* consoleOutput_;
    QAction* createImage_;
    QAction* modifyType_;
    QAction* associateEIP_;
};

}  // namespace pelko
