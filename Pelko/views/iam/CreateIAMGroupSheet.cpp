/*
 * Builds a one-field form and, on submission, passes the trimmed name to the view model's
 * createGroup, whose result returns to the form as failure text.
 */
#include "Pelko/views/iam/CreateIAMGroupSheet.h"

#include "Pelko/viewmodels/iam/IAMViewModel.h"

#include <QFormLayout>
#include <QLineEdit>

namespace pelko {

CreateIAMGroupSheet::CreateIAMGroupSheet(IAMViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Group"), QStringLiteral("Create"), parent), viewModel_(viewModel), name_(new QLineEdit) {
    setObjectName(QStringLiteral("createIAMGroupSheet"));
    setFixedSize(400, 200);
    name_->setObjectName(QStringLiteral("groupNameField"));
    name_->setPlaceholderText(QStringLiteral("Group Name"));
    formLayout()->addRow(name_);
    // Tests the same trimmed text that create() sends, so a name of spaces alone does not pass.
    setValidator([this] { return !trimmedText(name_->text()).isEmpty(); });
    watch(name_);
    connect(this, &FormSheet::submitted, this, &CreateIAMGroupSheet::create);
    followBusyOf(viewModel->groups());
}

void CreateIAMGroupSheet::create() {
    // The QPointer is null once the view model is destroyed; submitting then does nothing.
    if (!viewModel_) return;
    const QString name = trimmedText(name_->text());
    runOperation([this, name](OperationDone done) {
        viewModel_->createGroup(name, [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko
