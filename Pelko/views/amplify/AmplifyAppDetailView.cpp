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
    : QWidget(parent), title_(inspectorTitle(QString())), id_(new QLabel), copy_(new CopyButton(QStringLiteral("App ID"))) {
    setObjectName(QStringLiteral("amplifyAppDetailView"));
    QVBoxLayout* column = inspectorColumn(this);
    addResourceHeader(column, title_, id_, nullptr, copy_);
    host_ = new QVBoxLayout;
    host_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(host_);
    column->addStretch(1);
}

void AmplifyAppDetailView::setApp(const AmplifyApp& app) {
    title_->setText(qs(app.name));
    id_->setText(qs(app.appId));
    copy_->setValue(qs(app.appId));
    QVBoxLayout* column = replaceInspectorContent(host_, content_);
    column->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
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
