#include "Pelko/views/amplify/AmplifyAppDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

namespace {
QString orDash(const std::string& text) { return text.empty() ? QStringLiteral("-") : qs(text); }
}  // namespace

AmplifyAppDetailView::AmplifyAppDetailView(QWidget* parent)
    : ResourceInspector(parent), copy_(new CopyButton(QStringLiteral("App ID"))) {
    setObjectName(QStringLiteral("amplifyAppDetailView"));
    addHeader({.id = true, .besideId = copy_});
    addSectionsHost();
    column()->addStretch(1);
}

void AmplifyAppDetailView::setApp(const AmplifyApp& app) {
    showHeader(qs(app.name));
    idLabel_->setText(qs(app.appId));
    copy_->setValue(qs(app.appId));
    QVBoxLayout* properties = addInspectorSection(replaceSections(), QStringLiteral("Properties"));
    properties->addWidget(propertyRowBody(QStringLiteral("App ID"), qs(app.appId)));
    properties->addWidget(propertyRowBody(QStringLiteral("Platform"), qs(app.platform)));
    properties->addWidget(propertyRowBody(QStringLiteral("Repository"), qs(app.repository)));
    properties->addWidget(propertyRowBody(QStringLiteral("Default Domain"), qs(app.defaultDomain)));
    properties->addWidget(propertyRowBody(QStringLiteral("Description"), orDash(app.description)));
    properties->addWidget(propertyRowBody(QStringLiteral("ARN"), orDash(app.appArn)));
    if (app.createTime) properties->addWidget(propertyRowBody(QStringLiteral("Created"), abbreviatedDateTime(*app.createTime)));
    if (app.updateTime) properties->addWidget(propertyRowBody(QStringLiteral("Updated"), abbreviatedDateTime(*app.updateTime)));
}

}  // namespace pelko

#include "moc_AmplifyAppDetailView.cpp"
