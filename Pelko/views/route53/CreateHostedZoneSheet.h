#pragma once
// The sheet that creates a hosted zone: "Domain Name", "Type" (Public or Private) and "Comment
// (optional)". The name goes trimmed of spaces and tabs and otherwise as typed; a blank comment goes
// as none. After the create the zone list is read anew, so the new zone stands in the table.

#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

namespace pelko {

class Route53ViewModel;

class CreateHostedZoneSheet : public FormSheet {
    Q_OBJECT
public:
    explicit CreateHostedZoneSheet(Route53ViewModel* viewModel, QWidget* parent = nullptr);

    QLineEdit* domainNameField() const { return domainName_; }
    QComboBox* typePicker() const { return type_; }
    QLineEdit* commentField() const { return comment_; }

private:
    void create();

    QPointer<Route53ViewModel> viewModel_;
    QLineEdit* domainName_;
    QComboBox* type_;
    QLineEdit* comment_;
};

}  // namespace pelko
