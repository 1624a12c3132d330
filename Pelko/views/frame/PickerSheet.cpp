/*
 * Runs a form whose picker is filled only after the sheet appears. The first show event calls the
 * subclass's loadChoices(); the subclass reports progress and results through showChoices(), which
 * swaps the visible rows and has the validator run again.
 */
#include "Pelko/views/frame/PickerSheet.h"

#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/SheetProgressLabel.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

PickerSheet::PickerSheet(const Texts& texts, QWidget* parent)
    : FormSheet(texts.title, texts.submitTitle, parent),
      subject_(plainLabel(texts.subject)),
      picker_(new QComboBox),
      empty_(plainLabel(texts.emptyText)),
      loading_(new LoadingView(texts.loadingText)) {
    setFixedSize(440, 300);
    subject_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    formLayout()->addRow(texts.subjectTitle, subject_);
    formLayout()->addRow(texts.pickerTitle, picker_);
    empty_->setWordWrap(true);
    setSecondaryText(empty_);
    formLayout()->addRow(empty_);
    contentLayout()->addWidget(loading_, 1);
    progress_ = addSheetProgressLabel(this, texts.progressText);

    // Both tests are needed: a value can still be selected while the choices are loading again.
    setValidator([this] { return !selectedValue().isEmpty() && !loadingChoices_; });
    watch(picker_);
}

QString PickerSheet::selectedValue() const {
    return picker_->currentIndex() >= 0 ? picker_->currentData().toString() : QString();
}

void PickerSheet::showChoices(const QList<QPair<QString, QString>>& choices, bool loading) {
    // Set before revalidate() below, because the validator reads it.
    loadingChoices_ = loading;
    refillSelectPicker(picker_, choices);

    loading_->setVisible(loading);
    // While loading, all three rows are hidden. Afterwards the subject shows with the picker, or
    // with the message if the list is empty.
    formLayout()->setRowVisible(subject_, !loading);
    formLayout()->setRowVisible(picker_, !loading && !choices.isEmpty());
    formLayout()->setRowVisible(empty_, !loading && choices.isEmpty());
    revalidate();
}

void PickerSheet::showEvent(QShowEvent* event) {
    FormSheet::showEvent(event);
    // Show events repeat whenever a hidden sheet is shown again. Loading waits for this event
    // because a virtual call in the constructor would not reach the subclass.
    if (loadStarted_) return;
    loadStarted_ = true;
    loadChoices();
}

}  // namespace pelko

#include "moc_PickerSheet.cpp"
