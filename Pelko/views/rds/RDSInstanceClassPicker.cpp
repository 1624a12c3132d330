#include "Pelko/views/rds/RDSInstanceClassPicker.h"

#include "Pelko/models/rds/RDSInstanceClassCatalogue.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>

namespace pelko {

namespace {
QString text(std::string_view view) { return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size())); }
}  // namespace

RDSInstanceClassPicker::RDSInstanceClassPicker(QFormLayout* form, QObject* parent)
    : QObject(parent), form_(form), category_(new QComboBox), type_(new QComboBox) {
    category_->setObjectName(QStringLiteral("instanceCategoryPicker"));
    type_->setObjectName(QStringLiteral("instanceTypePicker"));
    for (const rds::InstanceCategory& c : rds::instanceCategories()) category_->addItem(text(c.title), text(c.id));
    form_->addRow(QStringLiteral("DB Instance Class"), category_);
    form_->addRow(QStringLiteral("Instance Type"), type_);
    setSelection(text(rds::kDefaultCategory), text(rds::kDefaultInstanceClass));
    // Real changes only (by mouse, keys or wheel): picking the entry already shown changes nothing,
    // so the class of the instance a sheet opened on stays. The sheet's own changes block these.
    connect(category_, &QComboBox::currentIndexChanged, this, &RDSInstanceClassPicker::onCategoryPicked);
    connect(type_, &QComboBox::currentIndexChanged, this, [this] {
        instanceClass_ = type_->currentData().toString();
        emit changed();
    });
}

QString RDSInstanceClassPicker::category() const { return category_->currentData().toString(); }

bool RDSInstanceClassPicker::isTypePickerShown() const { return form_->isRowVisible(type_); }

void RDSInstanceClassPicker::setSelection(const QString& category, const QString& instanceClass) {
    {
        const QSignalBlocker blocker(category_);
        category_->setCurrentIndex(std::max(0, category_->findData(category)));
    }
    instanceClass_ = instanceClass;
    fillTypes();
    emit changed();
}

void RDSInstanceClassPicker::onCategoryPicked() {
    instanceClass_ = qs(rds::defaultInstanceType(utf8(category())));
    fillTypes();
    emit changed();
}

void RDSInstanceClassPicker::fillTypes() {
    const QSignalBlocker blocker(type_);
    type_->clear();
    for (const std::string& cls : rds::instanceTypes(utf8(category()))) type_->addItem(qs(cls), qs(cls));
    // A class no list holds shows no row, and stays the class.
    type_->setCurrentIndex(type_->findData(instanceClass_));
    form_->setRowVisible(type_, category() != text(rds::kServerlessCategory));
}

}  // namespace pelko

#include "moc_RDSInstanceClassPicker.cpp"
