#include "Pelko/views/ec2/EC2ActionButtons.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/ec2/AssociateElasticIPSheet.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/ec2/CreateImageFormView.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/ec2/ModifyInstanceTypeView.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

QToolButton* menuButton(const QString& title, const QString& symbol, QMenu* menu) {
    auto* button = new QToolButton;
    button->setText(title);
    button->setIcon(pelkoIcon(symbol));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setAutoRaise(true);  // borderless
    button->setMenu(menu);
    return button;
}

// A key name as it can stand in a shell word: unchanged when it is made only of characters that
// the shell takes literally, otherwise in single quotes (a quote inside becomes '\'').
QString shellSafeKeyName(const QString& keyName) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]+$"));
    if (plain.match(keyName).hasMatch()) return keyName;
    QString quoted = keyName;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

// ---------------------------------------------------------------- console output

ConsoleOutputView::ConsoleOutputView(const QString& instanceName, QWidget* parent)
    : QDialog(parent),
      instanceName_(instanceName),
      title_(new QLabel),
      stack_(new QStackedWidget),
      loading_(new LoadingView(QStringLiteral("Loading console output..."))),
      text_(new BoundedTextView),
      placeholder_(new PlaceholderView(QStringLiteral("text.page"), QStringLiteral("No Console Output"),
                                       QStringLiteral("Console output is not available for this instance."))) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setMinimumSize(600, 400);
    setObjectName(QStringLiteral("consoleOutputView"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    title_->setText(titleText());
    setWindowTitle(titleText());
    QHBoxLayout* header = addSheetHeader(column, title_);
    auto* done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("doneButton"));
    done->setAutoDefault(false);
    connect(done, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects as well
    header->addWidget(done);

    text_->setFrameShape(QFrame::NoFrame);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    stack_->addWidget(loading_);
    stack_->addWidget(text_);
    stack_->addWidget(placeholder_);
    column->addWidget(stack_, 1);
    refresh();
}

ConsoleOutputView* ConsoleOutputView::present(QWidget* parent, EC2ViewModel* viewModel, const QString& instanceId,
                                              const QString& instanceName) {
    auto* sheet = new ConsoleOutputView(instanceName, parent ? parent->window() : nullptr);
    QPointer<EC2ViewModel> vm(viewModel);
    QPointer<ConsoleOutputView> guard(sheet);
    // Closing by any means: the next opening starts without this text.
    connect(sheet, &QDialog::finished, viewModel, [vm] {
        if (vm) vm->setConsoleOutput(std::nullopt);
    });
    sheet->setLoading(true);
    sheet->open();
    if (vm) {
        vm->loadConsoleOutput(instanceId, [guard](AsyncResult<QString> result) {
            if (!guard) return;
            // A failure shows the placeholder; the text went to the view model's errorMessage.
            if (result.ok()) guard->setOutput(result.value());
            guard->setLoading(false);
        });
    }
    return sheet;
}

void ConsoleOutputView::setOutput(const std::optional<QString>& output) {
    output_ = output;
    refresh();
}

void ConsoleOutputView::setLoading(bool loading) {
    isLoading_ = loading;
    refresh();
}

ConsoleOutputView::Content ConsoleOutputView::content() const {
    if (isLoading_) return Content::loading;
    if (output_ && !output_->isEmpty()) return Content::text;
    return Content::placeholder;
}

QString ConsoleOutputView::titleText() const {
    return QStringLiteral("Console Output \u2014 ") + instanceName_;
}

QString ConsoleOutputView::shownText() const { return text_->largeText(); }

void ConsoleOutputView::refresh() {
    switch (content()) {
    case Content::loading:
        stack_->setCurrentWidget(loading_);
        break;
    case Content::text:
        if (shown_ != output_) {
            shown_ = output_;
            text_->showText(*output_);
        }
        stack_->setCurrentWidget(text_);
        break;
    case Content::placeholder:
        if (shown_) text_->showText(QString());
        shown_.reset();
        stack_->setCurrentWidget(placeholder_);
        break;
    }
}

// ---------------------------------------------------------------- the row

EC2ActionButtons::EC2ActionButtons(const EC2Instance& instance, EC2ViewModel* viewModel, QWidget* parent)
    : QWidget(parent), instance_(instance), viewModel_(viewModel) {
    auto* stateMenu = new QMenu(this);
    start_ = stateMenu->addAction(pelkoIcon(QStringLiteral("play.fill")), QStringLiteral("Start"));
    stop_ = stateMenu->addAction(pelkoIcon(QStringLiteral("stop.fill")), QStringLiteral("Stop"));
    reboot_ = stateMenu->addAction(pelkoIcon(QStringLiteral("arrow.clockwise")), QStringLiteral("Reboot"));
    stateMenu->addSeparator();
    terminate_ = stateMenu->addAction(pelkoIcon(QStringLiteral("trash")), QStringLiteral("Terminate"));

    auto* actionsMenu = new QMenu(this);
    copySSH_ = actionsMenu->addAction(QString());
    consoleOutput_ = actionsMenu->addAction(pelkoIcon(QStringLiteral("text.page")), QStringLiteral("Console Output"));
    createImage_ = actionsMenu->addAction(pelkoIcon(QStringLiteral("opticaldisc.fill")), QStringLiteral("Create Image"));
    modifyType_ = actionsMenu->addAction(pelkoIcon(QStringLiteral("cpu")), QStringLiteral("Modify Type"));
    associateEIP_ = actionsMenu->addAction(pelkoIcon(QStringLiteral("network")), QStringLiteral("Associate Elastic IP"));

    stateButton_ = menuButton(QStringLiteral("Instance State"), QStringLiteral("power"), stateMenu);
    actionsButton_ = menuButton(QStringLiteral("Actions"), QStringLiteral("ellipsis.circle"), actionsMenu);
    spinner_ = new BusyIndicator(16);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(stateButton_, 0, Qt::AlignVCenter);
    row->addWidget(actionsButton_, 0, Qt::AlignVCenter);
    row->addWidget(spinner_, 0, Qt::AlignVCenter);
    row->addStretch(1);

    connect(start_, &QAction::triggered, this, [this] {
        if (viewModel_) viewModel_->startInstance(qs(instance_.instanceId));
    });
    connect(stop_, &QAction::triggered, this, &EC2ActionButtons::confirmStop);
    connect(reboot_, &QAction::triggered, this, &EC2ActionButtons::confirmReboot);
    connect(terminate_, &QAction::triggered, this, &EC2ActionButtons::confirmTerminate);
    connect(copySSH_, &QAction::triggered, this, &EC2ActionButtons::copySSHCommand);
    connect(consoleOutput_, &QAction::triggered, this, &EC2ActionButtons::openConsoleOutput);
    connect(createImage_, &QAction::triggered, this, &EC2ActionButtons::openCreateImage);
    connect(modifyType_, &QAction::triggered, this, &EC2ActionButtons::openModifyType);
    connect(associateEIP_, &QAction::triggered, this, &EC2ActionButtons::openAssociateElasticIP);
    if (viewModel_) {
        connect(viewModel_, &ListViewModelBase::isPerformingActionChanged, this, &EC2ActionButtons::refresh);
    }
    refresh();
}

void EC2ActionButtons::setInstance(const EC2Instance& instance) {
    instance_ = instance;
    refresh();
}

QString EC2ActionButtons::sshCommand(const EC2Instance& instance) {
    const std::optional<std::string>& host = instance.publicIP ? instance.publicIP : instance.privateIP;
    if (!host) return {};
    QString command = QStringLiteral("ssh");
    if (instance.keyName) command += QStringLiteral(" -i ~/.ssh/") + shellSafeKeyName(qs(*instance.keyName)) + QStringLiteral(".pem");
    command += QStringLiteral(" ec2-user@") + qs(*host);
    return command;
}

void EC2ActionButtons::refresh() {
    using State = EC2InstanceState;
    const State state = instance_.state;
    start_->setEnabled(state == State::stopped);
    stop_->setEnabled(state == State::running);
    reboot_->setEnabled(state == State::running);
    terminate_->setEnabled(isNotTerminating(state));
    copySSH_->setEnabled(instance_.publicIP.has_value() || instance_.privateIP.has_value());
    copySSH_->setText(copiedSSH_ ? QStringLiteral("Copied!") : QStringLiteral("Copy SSH Command"));
    copySSH_->setIcon(copiedSSH_ ? pelkoIcon(QStringLiteral("checkmark"), systemColor(SystemColor::green))
                                 : pelkoIcon(QStringLiteral("terminal.fill")));
    consoleOutput_->setEnabled(true);
    createImage_->setEnabled(state != State::terminated);
    modifyType_->setEnabled(state == State::running || state == State::stopped);
    associateEIP_->setEnabled(state != State::terminated);

    const bool busy = viewModel_ && viewModel_->isPerformingAction();
    stateButton_->setEnabled(!busy);
    actionsButton_->setEnabled(!busy);
    spinner_->setVisible(busy);
}

void EC2ActionButtons::setCopiedSSH(bool copied) {
    if (copiedSSH_ == copied) return;
    copiedSSH_ = copied;
    refresh();
}

QWidget* EC2ActionButtons::sheetParent() { return window(); }

void EC2ActionButtons::copySSHCommand() {
    const QString command = sshCommand(instance_);
    if (command.isEmpty()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(command);
    setCopiedSSH(true);
    // Each copy schedules its own reset; the first one due clears the mark.
    QTimer::singleShot(kCopiedResetMs, this, [this] { setCopiedSSH(false); });
}

void EC2ActionButtons::confirmStop() {
    confirmOnInstance(QStringLiteral("Stop Instance?"),
                      QStringLiteral("Are you sure you want to stop \"") + EC2ViewModel::label(instance_) + QStringLiteral("\"?"),
                      QStringLiteral("Stop"), [](EC2ViewModel& vm, const QString& id) { vm.stopInstance(id); });
}

void EC2ActionButtons::confirmReboot() {
    confirmOnInstance(QStringLiteral("Reboot Instance?"),
                      QStringLiteral("Are you sure you want to reboot \"") + EC2ViewModel::label(instance_) + QStringLiteral("\"?"),
                      QStringLiteral("Reboot"), [](EC2ViewModel& vm, const QString& id) { vm.rebootInstance(id); });
}

void EC2ActionButtons::confirmTerminate() {
    confirmOnInstance(QStringLiteral("Terminate Instance?"),
                      QStringLiteral("Are you sure you want to terminate \"") + EC2ViewModel::label(instance_) +
                          QStringLiteral("\"? This action cannot be undone."),
                      QStringLiteral("Terminate"), [](EC2ViewModel& vm, const QString& id) { vm.terminateInstance(id); });
}

void EC2ActionButtons::confirmOnInstance(const QString& title, const QString& question, const QString& button,
                                         std::function<void(EC2ViewModel&, const QString&)> action) {
    confirmAction(sheetParent(), title, question, button,
                  [vm = QPointer<EC2ViewModel>(viewModel_), id = qs(instance_.instanceId), action = std::move(action)] {
                      if (vm) action(*vm, id);
                  });
}

void EC2ActionButtons::openConsoleOutput() {
    if (!viewModel_) return;
    ConsoleOutputView::present(sheetParent(), viewModel_, qs(instance_.instanceId), EC2ViewModel::label(instance_));
}

void EC2ActionButtons::openCreateImage() {
    if (!viewModel_) return;
    (new CreateImageFormView(instance_, viewModel_, sheetParent()))->open();
}

void EC2ActionButtons::openModifyType() {
    if (!viewModel_) return;
    (new ModifyInstanceTypeView(instance_, viewModel_, sheetParent()))->open();
}

void EC2ActionButtons::openAssociateElasticIP() {
    // Without a selected profile the sheet has nothing to load for.
    if (!viewModel_ || !viewModel_->context().profile) return;
    (new AssociateElasticIPSheet(instance_, viewModel_, {}, sheetParent()))->open();
}

}  // namespace pelko

#include "moc_EC2ActionButtons.cpp"
