#pragma once
// The DB instance class choice of the create and modify sheets: "DB Instance Class" (the category)
// and, unless the category is serverless, "Instance Type" (the classes of the category). Picking
// another category picks its default class (picking the category shown again changes nothing);
// setting a selection (a sheet opening on an instance)
// does not, and keeps a class that no list holds (the type picker then shows no row). The class,
// never the category, is what a sheet sends.

#include <QObject>
#include <QString>

class QComboBox;
class QFormLayout;
class QLabel;

namespace pelko {

class RDSInstanceClassPicker : public QObject {
    Q_OBJECT
public:
    // Adds the two rows to `form`.
    explicit RDSInstanceClassPicker(QFormLayout* form, QObject* parent = nullptr);

    void setSelection(const QString& category, const QString& instanceClass);
    QString category() const;
    QString instanceClass() const { return instanceClass_; }

    QComboBox* categoryPicker() const { return category_; }
    QComboBox* typePicker() const { return type_; }
    bool isTypePickerShown() const;

signals:
    void changed();

private:
    void fillTypes();
    void onCategoryPicked();

    QFormLayout* form_;
    QComboBox* category_;
    QComboBox* type_;
    QString instanceClass_;
};

}  // namespace pelko
