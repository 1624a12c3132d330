/*
 * Builds a form with a single name field and, on submission, has the view model's createUser
 * create the trimmed name; the outcome goes back to the form as failure text.
 */
#include "Pelko/views/iam/CreateIAMUserSheet.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"

#include <QFormLayout>
#include <QLineEdit>

namespace pelko {

CreateIAMUserSheet::CreateIAMUserSheet(IAMViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create User"), QStringLiteral("Create"), parent), viewModel_(viewModel), name_(new QLineEdit) {
    setObjectName(QStringLiteral("createIAMUserSheet"));
    setFixedSize(400, 200);
    name_->setObjectName(QStringLiteral("userNameField"));
    name_->setPlaceholderText(QStringLiteral("User Name"));
    formLayout()->addRow(name_);
    // A name of blanks alone is refused, because create() would trim it to nothing.
    setValidator([this] { return !trimmedText(name_->text()).isEmpty(); });
    watch(name_);
    connect(this, &FormSheet::submitted, this, &CreateIAMUserSheet::create);
    // Needs a live view model, unlike create(), which checks for one.
    followBusyOf(viewModel->users());
}

void CreateIAMUserSheet::create() {
    if (!viewModel_) return;
    // Copied into the operation, so it no longer depends on the field.
    const QString name = trimmedText(name_->text());
    runOperation([this, name](OperationDone done) {
        viewModel_->createUser(name, [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko
