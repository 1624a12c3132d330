/*
 * One form serves both users and groups: a Kind supplies the texts, the list to follow and the
 * creation call, and CreateIAMNameSheet does the rest. The two subclasses at the end only fill in
 * a Kind.
 */
#include "Pelko/views/iam/CreateIAMNameSheet.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"

#include <QFormLayout>
#include <QLineEdit>

namespace pelko {

// The title is read for the base class before kind is moved into kind_; the body must therefore
// use kind_, as the parameter's strings may be empty by then.
CreateIAMNameSheet::CreateIAMNameSheet(IAMViewModel* viewModel, Kind kind, QWidget* parent)
    : FormSheet(kind.title, QStringLiteral("Create"), parent),
      viewModel_(viewModel),
      kind_(std::move(kind)),
      name_(new QLineEdit) {
    setObjectName(kind_.objectName);
    setFixedSize(400, 200);
    name_->setObjectName(kind_.fieldName);
    name_->setPlaceholderText(kind_.placeholder);
    formLayout()->addRow(name_);
    // Trimmed as in create(): "  dev " passes and is sent as "dev", while "   " does not pass.
    setValidator([this] { return !trimmedText(name_->text()).isEmpty(); });
    watch(name_);
    connect(this, &FormSheet::submitted, this, &CreateIAMNameSheet::create);
    // Dereferences the view model, which must not be null at construction, though it may go away
    // later.
    followBusyOf(kind_.list(*viewModel));
}

void CreateIAMNameSheet::create() {
    if (!viewModel_) return;
    // Captured by value below, so editing the field afterwards does not change the name being
    // created.
    const QString name = trimmedText(name_->text());
    runOperation([this, name](OperationDone done) {
        // The std::function holds a pointer to a member of IAMViewModel, so the view model goes
        // first, as the object it is called on.
        kind_.create(*viewModel_, name, [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

CreateIAMUserSheet::CreateIAMUserSheet(IAMViewModel* viewModel, QWidget* parent)
    : CreateIAMNameSheet(viewModel,
                         {.title = QStringLiteral("Create User"),
                          .objectName = QStringLiteral("createIAMUserSheet"),
                          .fieldName = QStringLiteral("userNameField"),
                          .placeholder = QStringLiteral("User Name"),
                          .list = [](const IAMViewModel& vm) -> ListViewModelBase* { return vm.users(); },
                          .create = &IAMViewModel::createUser},
                         parent) {}

// The list function captures nothing, which lets it convert to the plain function pointer in Kind.
CreateIAMGroupSheet::CreateIAMGroupSheet(IAMViewModel* viewModel, QWidget* parent)
    : CreateIAMNameSheet(viewModel,
                         {.title = QStringLiteral("Create Group"),
                          .objectName = QStringLiteral("createIAMGroupSheet"),
                          .fieldName = QStringLiteral("groupNameField"),
                          .placeholder = QStringLiteral("Group Name"),
                          .list = [](const IAMViewModel& vm) -> ListViewModelBase* { return vm.groups(); },
                          .create = &IAMViewModel::createGroup},
                         parent) {}

}  // namespace pelko

#include "moc_CreateIAMNameSheet.cpp"
