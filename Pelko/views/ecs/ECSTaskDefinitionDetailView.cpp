/*
 * Shows one ECS task definition in an inspector panel and lets the user deregister it. Property
 * and role rows are created once and only get new values, but the container blocks are rebuilt on
 * each setTaskDefinition, because their number and their rows differ between definitions.
 * Deregistering uses the id of the stored copy and goes through a confirmation to the view model.
 */
#include "Pelko/views/ecs/ECSTaskDefinitionDetailView.h"

#include "Pelko/viewmodels/ecs/ECSTaskDefinitionViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QLabel>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace pelko {

namespace {

// CPU and memory are texts at this level and are shown as they are, unlike the numbers of a single
// container. Without compatibilities the last row shows "-".
PropertyRowList::Entries propertyRows(const ECSTaskDefinition& d) {
    return {{QStringLiteral("Family"), qs(d.family)},
            {QStringLiteral("Revision"), QString::number(d.revision)},
            {QStringLiteral("ARN"), qs(d.taskDefinitionArn)},
            {QStringLiteral("Status"), qs(d.status)},
            {QStringLiteral("CPU"), qs(d.cpu)},
            {QStringLiteral("Memory"), qs(d.memory)},
            {QStringLiteral("Network Mode"), qs(d.networkMode)},
            {QStringLiteral("Compatibilities"), joinedOrDash(d.requiresCompatibilities)}};
}

PropertyRowList::Entries roleRows(const ECSTaskDefinition& d) {
    return {{QStringLiteral("Execution Role ARN"), qs(d.executionRoleArn)},
            {QStringLiteral("Task Role ARN"), qs(d.taskRoleArn)}};
}

// One container's block: its name, then the rows it has values for.
QWidget* containerBlockOf(const ECSTaskDefinition::ContainerDef& c) {
    // containerBlock sets this to the block's layout, which already holds the title, so the rows
    // below follow it in the order they are added.
    QVBoxLayout* rows = nullptr;
    QWidget* block = containerBlock(qs(c.name), rows);
    rows->addWidget(propertyRowBody(QStringLiteral("Image"), qs(c.image)));
    rows->addWidget(propertyRowBody(QStringLiteral("CPU"), QString::number(c.cpu)));
    // Tests whether a value is present, not its size: a stored 0 still gets a row reading "0",
    // while a missing value gets no row. The reservation below works the same way.
    if (c.memory) rows->addWidget(propertyRowBody(QStringLiteral("Memory"), QString::number(*c.memory)));
    if (c.memoryReservation)
        rows->addWidget(propertyRowBody(QStringLiteral("Memory Reservation"), QString::number(*c.memoryReservation)));
    rows->addWidget(propertyRowBody(QStringLiteral("Essential"), yesNo(c.essential)));
    // Mappings "80" and "443" would share one row, "80, 443". Without mappings the row is left out
    // instead of showing a dash.
    if (!c.portMappings.empty()) {
        QStringList mappings;
        for (const std::string& m : c.portMappings) mappings << qs(m);
        rows->addWidget(propertyRowBody(QStringLiteral("Port Mappings"), mappings.join(QStringLiteral(", "))));
    }
    return block;
}

}  // namespace

ECSTaskDefinitionDetailView::ECSTaskDefinitionDetailView(ECSTaskDefinitionViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel, parent),
      vm_(viewModel),
      deregister_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Deregister"),
                               QStringLiteral("deregisterButton"))) {
    addHeader({.status = true});
    setObjectName(QStringLiteral("ecsTaskDefinitionDetailView"));
    addActions({deregister_});
    const ECSTaskDefinition none;
    properties_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(none), {QStringLiteral("ARN")});
    column()->addWidget(horizontalDivider());
    roles_.add(addInspectorSection(column(), QStringLiteral("IAM")), roleRows(none));
    // Placed before the stretch, so the section takes its place under the roles whenever it is
    // shown.
    containerSection_ = addOptionalSection(QStringLiteral("Container Definitions"), containerHost_);
    // There are no containers to list until a definition arrives; setTaskDefinition decides the
    // visibility from then on.
    containerSection_->setVisible(false);
    column()->addStretch(1);
    connect(deregister_, &QPushButton::clicked, this, &ECSTaskDefinitionDetailView::confirmDeregister);
}

void ECSTaskDefinitionDetailView::setTaskDefinition(const ECSTaskDefinition& definition) {
    definition_ = definition;
    showHeader(qs(definition.id()), qs(definition.status), definition.statusColor());
    properties_.setValues(propertyRows(definition));
    roles_.setValues(roleRows(definition));
    // Drops the previous definition's blocks first; otherwise the new containers would be added
    // below the old ones.
    QVBoxLayout* blocks = refillContainerBlocks(containerHost_, containers_);
    for (const auto& container : definition.containerDefinitions) blocks->addWidget(containerBlockOf(container));
    // After a definition with two containers, one with none would leave the heading above an empty
    // column, so the whole section is hidden.
    containerSection_->setVisible(!definition.containerDefinitions.empty());
}

// Returns at once while no definition is set. The id is the same text the header shows as title,
// and the callback keeps its own copy, so the definition named in the question is the one
// deregistered.
void ECSTaskDefinitionDetailView::confirmDeregister() {
    if (!definition_) return;
    const QString id = qs(definition_->id());
    confirm(QStringLiteral("Deregister Task Definition"),
            QStringLiteral("Are you sure you want to deregister task definition \"%1\"? This action cannot be undone.")
                .arg(id),
            QStringLiteral("Deregister"), [vm = vm_, id] { vm->deregisterTaskDefinition(id); });
}

}  // namespace pelko

#include "moc_ECSTaskDefinitionDetailView.cpp"
