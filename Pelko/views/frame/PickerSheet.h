#pragma once
// A sheet that acts on one resource together with another the user picks from choices loaded when
// the sheet is first shown (an address and an instance to associate it with, or the reverse): a
// row naming the resource, the picker, a message in the picker's place when there is nothing to
// pick, a loading view while the choices load, and the progress line while the action runs. The
// default button needs a choice, and the choices loaded.
//
//   AssociateX::AssociateX(const X& x, XViewModel* vm, QWidget* parent)
//       : PickerSheet({.title = "Associate X", .submitTitle = "Associate", .subjectTitle = "X",
//                      .subject = qs(x.id), .pickerTitle = "Y", .emptyText = "No Ys available.",
//                      .loadingText = "Loading Ys...", .progressText = "Associating..."}, parent) {
//       followBusyOf(vm);
//       connect(&vm->ysFetch(), &SideFetchBase::changed, this, &AssociateX::refresh);
//       connect(this, &FormSheet::submitted, this, &AssociateX::associate);  // runOperation(...)
//       refresh();
//   }
//   void AssociateX::loadChoices() { vm->loadYs(); }
//   void AssociateX::refresh() { showChoices(choicesOf(vm->ys()), vm->isLoadingYs()); }

#include "Pelko/views/frame/FormSheet.h"

#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QLabel;

namespace pelko {

class LoadingView;

class PickerSheet : public FormSheet {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString submitTitle;
        QString subjectTitle;  // the row naming the resource acted on
        QString subject;
        QString pickerTitle;
        QString emptyText;     // in the picker's place when there is nothing to pick
        QString loadingText;
        QString progressText;  // beside the spinner while the action runs
    };

    // The chosen value; "" while "— Select —" is chosen.
    QString selectedValue() const;
    QLabel* subjectLabel() const { return subject_; }
    QComboBox* picker() const { return picker_; }
    QLabel* emptyMessage() const { return empty_; }
    LoadingView* loadingView() const { return loading_; }
    QLabel* progressLabel() const { return progress_; }

protected:
    PickerSheet(const Texts& texts, QWidget* parent);

    // Starts loading the choices; called once, when the sheet is first shown.
    virtual void loadChoices() = 0;
    // Offers `choices` (label, value), keeping the current choice while it is still offered; while
    // `loading`, the loading view stands in for the form.
    void showChoices(const QList<QPair<QString, QString>>& choices, bool loading);

    void showEvent(QShowEvent* event) override;

private:
    QLabel* subject_;
    QComboBox* picker_;
    QLabel* empty_;
    LoadingView* loading_;
    QLabel* progress_;
    bool loadStarted_ = false;
    bool loadingChoices_ = false;
};

}  // namespace pelko
