#include "Pelko/views/route53/CreateHostedZoneSheet.h"

#include "Pelko/viewmodels/route53/Route53ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace pelko {

CreateHostedZoneSheet::CreateHostedZoneSheet(Route53ViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Hosted Zone"), QStringLiteral("Create"), parent),
      viewModel_(viewModel),
      domainName_(new QLineEdit),
      type_(new QComboBox),
      comment_(new QLineEdit) {
    setObjectName(QStringLiteral("createHostedZoneSheet"));
    setFixedSize(450, 300);
    domainName_->setObjectName(QStringLiteral("domainNameField"));
    type_->setObjectName(QStringLiteral("typePicker"));
    comment_->setObjectName(QStringLiteral("commentField"));
    type_->addItems({QStringLiteral("Public"), QStringLiteral("Private")});
    formLayout()->addRow(QStringLiteral("Domain Name"), domainName_);
    formLayout()->addRow(QStringLiteral("Type"), type_);
    formLayout()->addRow(QStringLiteral("Comment (optional)"), comment_);
    // Any Unicode space counts as blank for the name's validity; what is sent is trimmed of spaces
    // and tabs only.
    setValidator([this] { return !trimmedText(domainName_->text()).isEmpty(); });
    watch(domainName_);
    followBusyOf(viewModel);
    connect(this, &FormSheet::submitted, this, &CreateHostedZoneSheet::create);
}

void CreateHostedZoneSheet::create() {
    if (!viewModel_) return;
    const std::string name = utf8(trimmedSpacesAndTabs(domainName_->text()));
    const QString comment = trimmedSpacesAndTabs(comment_->text());
    const bool isPrivate = type_->currentIndex() == 1;
    runOperation([this, name, isPrivate, comment](OperationDone done) {
        viewModel_->createHostedZone(name, isPrivate,
                                     comment.isEmpty() ? std::nullopt : std::optional<std::string>(utf8(comment)),
                                     [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_CreateHostedZoneSheet.cpp"
