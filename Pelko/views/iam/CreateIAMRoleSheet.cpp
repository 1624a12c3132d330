/*
 * Builds the form for a name, an optional description and a JSON document, and sends its contents
 * through a pointer to a member of the view model. canCreate gates the button and requestOf shapes
 * what is sent; both are static and work on plain strings, without a sheet. CreateIAMRoleSheet
 * supplies the role's texts, list, default document and call.
 */
#include "Pelko/views/iam/CreateIAMRoleSheet.h"

#include "Pelko/models/iam/IAMDocuments.h"
#include "Pelko/viewmodels/iam/IAMViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/frame/ValueFormFields.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pelko {

// For example, the name " ops " with a description of two spaces becomes "ops" with no
// description; the document is copied untouched.
CreateIAMDocumentSheet::Request CreateIAMDocumentSheet::requestOf(const QString& name, const QString& description,
                                                                  const QString& document) {
    Request request{trimmedText(name), trimmedText(description), document};
    // The description is set by the line above, so it can be dereferenced here; an empty one
    // becomes nullopt rather than an empty string.
    if (request.description->isEmpty()) request.description.reset();
    return request;
}

bool CreateIAMDocumentSheet::canCreate(const QString& name, const QString& document) {
    // The document's test trims line breaks too; what is sent keeps them.
    return !trimmedText(name).isEmpty() && !document.trimmed().isEmpty();
}

CreateIAMDocumentSheet::CreateIAMDocumentSheet(IAMViewModel* viewModel, ListViewModelBase* list, const Texts& texts,
                                               const QString& initialDocument, Create create, QWidget* parent)
    : FormSheet(texts.title, QStringLiteral("Create"), parent),
      viewModel_(viewModel),
      create_(create),
      name_(new QLineEdit),
      description_(new QLineEdit),
      document_(new LargeTextEditor) {
    setFixedSize(520, 480);
    name_->setObjectName(QStringLiteral("nameField"));
    name_->setPlaceholderText(texts.nameTitle);
    formLayout()->addRow(name_);
    description_->setObjectName(QStringLiteral("descriptionField"));
    description_->setPlaceholderText(QStringLiteral("Description (optional)"));
    formLayout()->addRow(description_);

    QLabel* heading = plainLabel(texts.documentTitle);
    heading->setObjectName(QStringLiteral("documentHeading"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    contentLayout()->addWidget(heading);
    document_->setObjectName(QStringLiteral("documentEditor"));
    // Must come before showLines, which measures the line height from the editor's current font.
    document_->setFont(monospacedFont());
    // Long JSON lines scroll sideways, so the indentation stays readable and one line of text
    // takes one line of height.
    document_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The whole default document in view (12 lines), and the sheet's spare height beyond it.
    showLines(document_, 12);
    document_->setLargeText(initialDocument);
    contentLayout()->addWidget(document_);

    // Reads the editor with largeText(), as create() does, so the text tested is the text sent.
    setValidator([this] { return canCreate(name_->text(), document_->largeText()); });
    watch(name_);
    watch(document_);
    connect(this, &FormSheet::submitted, this, &CreateIAMDocumentSheet::create);
    // The list comes from the subclass, so a role sheet follows the roles and a policy sheet the
    // policies.
    followBusyOf(list);
}

void CreateIAMDocumentSheet::create() {
    if (!viewModel_) return;
    // A snapshot of the fields, captured by value, so later typing does not alter the request.
    const Request request = requestOf(name_->text(), description_->text(), document_->largeText());
    // create_ takes the document before the description, the reverse of their order in Request.
    runOperation([this, request](OperationDone done) {
        (viewModel_.data()->*create_)(request.name, request.document, request.description,
                                      [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

// The view model must not be null, because roles() is called on it while the base class's
// arguments are evaluated.
CreateIAMRoleSheet::CreateIAMRoleSheet(IAMViewModel* viewModel, QWidget* parent)
    : CreateIAMDocumentSheet(viewModel, viewModel->roles(),
                             {.title = QStringLiteral("Create Role"),
                              .nameTitle = QStringLiteral("Role Name"),
                              .documentTitle = QStringLiteral("Trust Policy")},
                             qs(std::string(kDefaultTrustPolicyDocument)), &IAMViewModel::createRole, parent) {
    setObjectName(QStringLiteral("createIAMRoleSheet"));
}

}  // namespace pelko

#include "moc_CreateIAMRoleSheet.cpp"
