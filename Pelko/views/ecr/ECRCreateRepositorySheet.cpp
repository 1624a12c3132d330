/*
 * Builds a short form and, once it is submitted, turns the fields into one createRepository call
 * on the view model. FormSheet supplies the layout, the validator and the submitted signal;
 * create() answers that signal and hands runAndClose an action that carries its own copies.
 */
#include "Pelko/views/ecr/ECRCreateRepositorySheet.h"

#include "Pelko/viewmodels/ecr/ECRRepositoryViewModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace pelko {

ECRCreateRepositorySheet::ECRCreateRepositorySheet(ECRRepositoryViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Repository"), QStringLiteral("Create"), parent),
      vm_(viewModel),
      name_(new QLineEdit),
      mutability_(new QComboBox),
      scanOnPush_(new QCheckBox(QStringLiteral("Scan on Push"))) {
    setObjectName(QStringLiteral("ecrCreateRepositorySheet"));
    setFixedWidth(400);
    name_->setObjectName(QStringLiteral("repositoryNameField"));
    name_->setPlaceholderText(QStringLiteral("Repository Name"));
    formLayout()->addRow(name_);
    mutability_->setObjectName(QStringLiteral("tagMutabilityPicker"));
    // The second text is the item data that create() sends, so picking Immutable passes IMMUTABLE.
    // The first item added becomes the current one, which makes Mutable the default.
    mutability_->addItem(QStringLiteral("Mutable"), QStringLiteral("MUTABLE"));
    mutability_->addItem(QStringLiteral("Immutable"), QStringLiteral("IMMUTABLE"));
    formLayout()->addRow(QStringLiteral("Tag Mutability"), mutability_);
    scanOnPush_->setObjectName(QStringLiteral("scanOnPushBox"));
    scanOnPush_->setChecked(true);
    formLayout()->addRow(scanOnPush_);

    // Any text counts, blanks too: AWS judges the name.
    setValidator([this] { return !name_->text().isEmpty(); });
    watch(name_);
    connect(this, &FormSheet::submitted, this, &ECRCreateRepositorySheet::create);
}

void ECRCreateRepositorySheet::create() {
    if (!vm_) return;
    // The values are copied so that the action needs no widget of the sheet when it runs. The
    // QPointer is tested again inside, since the view model can be destroyed in between.
    runAndClose([vm = vm_, name = name_->text(), mutability = mutability_->currentData().toString(),
                 scanOnPush = scanOnPush_->isChecked()] {
        if (vm) vm->createRepository(name, mutability, scanOnPush);
    });
}

}  // namespace pelko

#include "moc_ECRCreateRepositorySheet.cpp"
