/*
 * Shows one Lambda function in the inspector: header, actions, properties, layers and tags. The
 * constructor builds the widgets once, and setFunction then fills them for each function,
 * recreating only the layer labels. Two refresh methods also run on view model signals:
 * refreshBusy for the "Configure" button and refreshTags for the tag section. Both read
 * `function_`, so it has to be set before they run, and both cope with there being no function
 * yet.
 */
#include "Pelko/views/lambda/LambdaDetailView.h"

#include "Pelko/viewmodels/lambda/LambdaViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/lambda/LambdaActionButtons.h"
#include "Pelko/views/lambda/LambdaConfigSheet.h"
#include "Pelko/views/lambda/LambdaListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace pelko {

namespace {

// The property rows in order: label and value. "ARN" carries the copy button; "Description" shows
// only when there is one.
std::vector<std::pair<QString, QString>> propertyRows(const LambdaFunction& f) {
    // Each function must yield the same rows in the same order, because setFunction matches values
    // to widgets by index. That is why an empty description still gets an entry here; leaving a
    // row out would shift the later values or run past the end.
    return {
        {QStringLiteral("Function Name"), qs(f.functionName)},
        {QStringLiteral("ARN"), qs(f.functionArn)},
        {QStringLiteral("Runtime"), qs(f.runtime)},
        {QStringLiteral("Handler"), qs(f.handler)},
        {QStringLiteral("Memory"), QStringLiteral("%1 MB").arg(f.memorySize)},
        {QStringLiteral("Timeout"), QStringLiteral("%1 s").arg(f.timeout)},
        {QStringLiteral("Code Size"), qs(f.codeSizeText())},
        {QStringLiteral("Role"), qs(f.role)},
        {QStringLiteral("Last Modified"), lastModifiedText(f)},
        {QStringLiteral("Description"), qs(f.description)},
    };
}

}  // namespace

LambdaDetailView::LambdaDetailView(LambdaViewModel* viewModel, QWidget* parent)
    : ResourceInspector(parent),
      vm_(viewModel),
      badge_(new StatusBadgeView),
      actions_(new LambdaActionButtons(viewModel)),
      configure_(new QPushButton(pelkoIcon(QStringLiteral("gearshape")), QStringLiteral("Configure"))),
      layers_(new QWidget),
      layersList_(new QWidget) {
    setObjectName(QStringLiteral("lambdaDetailView"));
    QVBoxLayout* column = this->column();

    idLabel_->setObjectName(QStringLiteral("functionNameLabel"));
    addHeader({.id = true, .badge = badge_});
    addActionRow(column, {actions_});

    // Properties, with "Configure" at the heading's right.
    auto* properties = new QVBoxLayout;
    properties->setSpacing(12);
    auto* heading = new QHBoxLayout;
    heading->addWidget(sectionHeading(QStringLiteral("Properties")));
    heading->addStretch(1);
    configure_->setAutoDefault(false);
    configure_->setFlat(true);
    heading->addWidget(configure_);
    properties->addLayout(heading);
    // A default LambdaFunction supplies the labels; its values are placeholders until setFunction
    // replaces them.
    for (const auto& [label, value] : propertyRows(LambdaFunction{})) {
        auto* row = label == QLatin1String("ARN") ? new PropertyRow(label, value, label) : propertyRowBody(label, value);
        rows_.push_back(row);
        properties->addWidget(row);
    }
    column->addLayout(properties);

    // Layers, only for a function with some.
    auto* layersColumn = new QVBoxLayout(layers_);
    layersColumn->setContentsMargins(0, 0, 0, 0);
    layersColumn->setSpacing(12);
    layersColumn->addWidget(horizontalDivider());
    layersColumn->addWidget(sectionHeading(QStringLiteral("Layers")));
    auto* list = new QVBoxLayout(layersList_);
    list->setContentsMargins(0, 0, 0, 0);
    layersColumn->addWidget(layersList_);
    column->addWidget(layers_);

    // The callback looks up `function_` at each call, so the tag section gets the ARN of the
    // function shown at that moment, or an empty string before the first one.
    addTags(*vm_, [this] { return function_ ? qs(function_->functionArn) : QString(); });
    column->addStretch(1);

    connect(configure_, &QPushButton::clicked, this, &LambdaDetailView::openConfigSheet);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &LambdaDetailView::refreshBusy);
    connect(&vm_->tagsFetch(), &SideFetchBase::changed, this, &LambdaDetailView::refreshTags);
    // LambdaConfigSheet does not connect to contextChanged in its constructor, so an open one is
    // closed from here.
    connect(vm_, &LambdaViewModel::contextChanged, this, [this] {
        if (configSheet_) configSheet_->reject();
    });
    // With no function set yet, these calls start the view with "Configure" and the tag actions
    // disabled.
    refreshBusy();
    refreshTags();
}

// The copy is stored first, since refreshBusy and refreshTags at the end read it rather than the
// parameter.
void LambdaDetailView::setFunction(const LambdaFunction& function) {
    function_ = function;
    const QString display = qs(function.displayName());
    showHeader(display);
    idLabel_->setText(qs(function.functionName));
    // The name line appears only when it differs from the display name, which the header already
    // shows.
    idLabel_->setVisible(function.displayName() != function.functionName);
    badge_->setBadge(qs(function.state.label()), function.state.color());
    actions_->setFunction(function);

    const auto values = propertyRows(function);
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i].second);
    // The label has to match the one in propertyRows exactly, as the lookup returns null for an
    // unknown label.
    propertyRow(QStringLiteral("Description"))->setVisible(!function.description.empty());

    layers_->setVisible(!function.layers.empty());
    QLayout* list = layersList_->layout();
    // takeAt removes the layout item but leaves the label a child of `layersList_`, so both are
    // deleted, the label first because it is reached through the item. Deleting at once rather
    // than later keeps old labels out of layerTexts, which searches the children.
    while (QLayoutItem* item = list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const std::string& arn : function.layers) {
        QLabel* line = plainLabel(qs(arn));
        line->setFont(monospacedFont(0.85));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        list->addWidget(line);
    }
    refreshBusy();
    refreshTags();
}

PropertyRow* LambdaDetailView::propertyRow(const QString& label) const {
    for (PropertyRow* row : rows_) {
        if (row->label() == label) return row;
    }
    return nullptr;
}

// Reads the labels themselves, in the order they were added, which is the order of the function's
// layers.
QStringList LambdaDetailView::layerTexts() const {
    QStringList texts;
    for (const QLabel* label : layersList_->findChildren<QLabel*>()) texts << label->text();
    return texts;
}

LambdaConfigSheet* LambdaDetailView::configSheet() const { return configSheet_; }

// The sheet copies the function, so a later setFunction does not alter a sheet that is already
// open.
void LambdaDetailView::openConfigSheet() {
    if (!function_) return;
    configSheet_ = new LambdaConfigSheet(*function_, vm_, window());
    configSheet_->open();
}

// Called for a new function and whenever an action starts or ends. A pending function cannot be
// configured; other states allow it once no action runs.
void LambdaDetailView::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    configure_->setEnabled(function_ && !busy && !function_->state.is(LambdaStateCase::pending));
}

void LambdaDetailView::refreshTags() {
    // AWS's tags of the shown function, once ListTags has answered for it.
    const TagMap* known = function_ && vm_->selectedId() == qs(function_->functionArn) ? vm_->selectedFunctionTags()
                                                                                        : nullptr;
    // `known` is null when the view model has another function selected or the tags have not
    // arrived, which keeps one function's tags from showing under another. Tag actions stay off
    // until then. An empty map that did arrive is different: it shows no tags but enables the
    // actions. The loading sign needs both missing tags and a running fetch, so it goes away when
    // a fetch ends without tags.
    tags_->setLoading(!known && vm_->isLoadingTags());
    tags_->setActionsEnabled(known != nullptr);
    tags_->setTags(known ? tagEntries(*known) : QList<TagEntry>{});
}

}  // namespace pelko

#include "moc_LambdaDetailView.cpp"
