#pragma once
// The change-instance-type sheet: the instance, its current type, the catalogue's category and type
// pickers (or a typed "Custom" type) and "Modify". A running instance is stopped, changed and
// started again; any other instance only has its type changed. The sheet waits for its own change
// and closes on success or shows the failure in its error line.
//
//   (new ModifyInstanceTypeView(instance, ec2ViewModel, window()))->open();
//
// Also InstanceTypeFields, the category picker, type picker and custom field that the launch form
// shows the same way.

#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/models/ec2/InstanceTypeCatalogue.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace pelko {

class EC2ViewModel;

// The catalogue's pickers: "Category" (the six categories, a separator, "Custom"), the type picker
// (type, two spaces, hourly price) and the custom field ("e.g. m7i.xlarge"). The owner keeps the
// selection; the fields report the user's changes and are set from the selection.
class InstanceTypeFields : public QObject {
    Q_OBJECT
public:
    explicit InstanceTypeFields(QObject* parent = nullptr);

    QComboBox* categoryCombo() const { return category_; }
    QComboBox* typeCombo() const { return type_; }
    QLineEdit* customEdit() const { return custom_; }

    // Shows a selection without reporting it back, and in `form` (which holds the type picker and
    // the custom field as rows) the custom field's row under "Custom", else the type picker's.
    void show(QFormLayout* form, const QString& category, const QString& pickedType, const QString& customText);

signals:
    void categoryChosen(const QString& category);
    void typeChosen(const QString& type);
    void customTextEdited(const QString& text);

private:
    void fillTypes(const QString& category, const QString& pickedType);

    QComboBox* category_;
    QComboBox* type_;
    QLineEdit* custom_;
    bool updating_ = false;
};

class ModifyInstanceTypeView : public FormSheet {
    Q_OBJECT
public:
    ModifyInstanceTypeView(const EC2Instance& instance, EC2ViewModel* viewModel, QWidget* parent = nullptr);

    QString instanceTypeCategory() const { return qs(selection_.category); }
    QString newType() const { return qs(selection_.pickedType); }
    QString customInstanceType() const { return qs(selection_.customText); }
    // "Custom": the custom text without spaces and tabs at its ends; otherwise the picked type.
    QString effectiveInstanceType() const;
    bool isRunning() const;
    InstanceTypeFields* fields() const { return fields_; }
    QLabel* noticeLabel() const { return notice_; }
    QLabel* progressLabel() const { return progress_; }

private:
    void applySelection();
    void refreshBusy();
    void modify();

    EC2Instance instance_;
    QPointer<EC2ViewModel> viewModel_;
    InstanceTypeSelection selection_;
    InstanceTypeFields* fields_;
    QLabel* notice_;
    QLabel* progress_;
};

}  // namespace pelko
