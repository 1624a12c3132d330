#pragma once
// "Create Role" and "Create Policy": a name, an optional description and a JSON document (the
// role's trust policy, the policy's document) that the presenting screen fills with its default.
// The sheet hands them to the screen's IAMViewModel (createRole, createPolicy), which creates the
// role or policy and reloads the list; the sheet closes on that call's success and otherwise shows
// its error and keeps every field for another try. The name and description go without spaces and
// tabs at either end (a blank description as none); the document goes exactly as typed (no-break
// spaces and all), parsed by AWS alone. "Create" needs a name and a document that is not blank, and
// waits while any action of the screen runs.

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

#include <optional>

class QLineEdit;

namespace pelko {

class IAMViewModel;
class ListViewModelBase;

// The frame both sheets share.
class CreateIAMDocumentSheet : public FormSheet {
    Q_OBJECT
public:
    // What a create sends, from the fields as typed.
    struct Request {
        QString name;
        std::optional<QString> description;
        QString document;
        bool operator==(const Request&) const = default;
    };
    static Request requestOf(const QString& name, const QString& description, const QString& document);
    // Whether "Create" may be pressed for these texts (the view model aside).
    static bool canCreate(const QString& name, const QString& document);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* descriptionField() const { return description_; }
    LargeTextEditor* documentEditor() const { return document_; }

protected:
    struct Texts {
        QString title;
        QString nameTitle;
        QString documentTitle;
    };
    using Create = void (IAMViewModel::*)(const QString& name, const QString& document,
                                          const std::optional<QString>& description,
                                          std::function<void(AsyncResult<void>)> done);
    CreateIAMDocumentSheet(IAMViewModel* viewModel, ListViewModelBase* list, const Texts& texts,
                           const QString& initialDocument, Create create, QWidget* parent);

private:
    void create();

    QPointer<IAMViewModel> viewModel_;
    Create create_;
    QLineEdit* name_;
    QLineEdit* description_;
    LargeTextEditor* document_;
};

class CreateIAMRoleSheet : public CreateIAMDocumentSheet {
    Q_OBJECT
public:
    // Starts from kDefaultTrustPolicyDocument.
    explicit CreateIAMRoleSheet(IAMViewModel* viewModel, QWidget* parent = nullptr);
};

}  // namespace pelko
