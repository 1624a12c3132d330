/*
 * Shows one listener and rebuilds its sections for every call of setListener, because the number
 * of default actions varies. Each action becomes a framed block made by actionBlock, and
 * actionBlocks finds those blocks again by their object name. The listener is also kept as a copy,
 * from which confirmDelete takes the ARN that it passes to the view model.
 */
#include "Pelko/views/elb/ELBListenerDetailView.h"

#include "Pelko/viewmodels/elb/ELBListenerViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

namespace {
// One default action: "Type: forward" and, when it has one, its target group's ARN below, on a
// faint rounded box.
QWidget* actionBlock(const ELBListener::Action& action) {
    auto* block = new QFrame;
    // The name does double duty: the style sheet below selects by it, so the box is drawn on the
    // frame and not on the labels inside, and actionBlocks searches for it.
    block->setObjectName(QStringLiteral("defaultActionBlock"));
    block->setProperty("actionId", qs(action.id()));
    QColor fill = secondaryTextColor();
    fill.setAlphaF(0.05);
    // HexArgb keeps the alpha in the colour's text. The default format of name() leaves it out,
    // and the faint box would turn solid.
    block->setStyleSheet(QStringLiteral("QFrame#defaultActionBlock { background: %1; border-radius: 4px; }")
                             .arg(fill.name(QColor::HexArgb)));
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    QLabel* type = plainLabel(QStringLiteral("Type: ") + qs(action.type));
    QFont typeFont = monospacedFont(0.9);
    typeFont.setWeight(QFont::Medium);
    type->setFont(typeFont);
    type->setObjectName(QStringLiteral("actionType"));
    layout->addWidget(type);
    // The model's "-" stands for no target group. Such an action shows its type line alone,
    // without a dash below it.
    if (action.targetGroupArn != "-") {
        QLabel* arn = plainLabel(qs(action.targetGroupArn));
        arn->setFont(monospacedFont(0.8));
        arn->setObjectName(QStringLiteral("actionTargetGroup"));
        QPalette palette = arn->palette();
        palette.setColor(QPalette::WindowText, secondaryTextColor());
        arn->setPalette(palette);
        arn->setWordWrap(true);
        // The ARN has no copy button here, so it can be selected with the mouse or the keyboard.
        arn->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        layout->addWidget(arn);
    }
    return block;
}
}  // namespace

ELBListenerDetailView::ELBListenerDetailView(ELBListenerViewModel* viewModel, QWidget* parent)
    : DeleteOnlyInspector(viewModel, nullptr, parent), vm_(viewModel) {
    setObjectName(QStringLiteral("listenerDetailView"));
}

void ELBListenerDetailView::setListener(const ELBListener& listener) {
    listener_ = listener;
    titleLabel()->setText(qs(listener.title()));

    // Everything below goes into a fresh column, so no rows or action blocks of the previous
    // listener remain.
    QVBoxLayout* column = replaceSections();
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    // Only this row is given the extra argument, which provides its copy button; the others are
    // plain label and value rows.
    properties->addWidget(new PropertyRow(QStringLiteral("ARN"), qs(listener.listenerArn), QStringLiteral("ARN")));
    properties->addWidget(propertyRowBody(QStringLiteral("Protocol"), qs(listener.protocol_)));
    properties->addWidget(propertyRowBody(QStringLiteral("Port"), QString::number(listener.port)));
    properties->addWidget(propertyRowBody(QStringLiteral("SSL Policy"), qs(listener.sslPolicy)));
    column->addWidget(horizontalDivider());

    QVBoxLayout* actions = addInspectorSection(column, QStringLiteral("Default Actions"));
    // Without actions the section says "None", and the loop below adds nothing.
    if (listener.defaultActions.empty()) {
        QLabel* none = captionLabel(QStringLiteral("None"));
        none->setObjectName(QStringLiteral("noActionsLabel"));
        actions->addWidget(none);
    }
    for (const ELBListener::Action& action : listener.defaultActions) actions->addWidget(actionBlock(action));
}

QList<QWidget*> ELBListenerDetailView::actionBlocks() const {
    QList<QWidget*> blocks;
    // Copied one by one, since a list of QFrame pointers does not convert to a list of QWidget
    // pointers. Before the first setListener there are no blocks and the list is empty.
    for (QFrame* frame : findChildren<QFrame*>(QStringLiteral("defaultActionBlock"))) blocks << frame;
    return blocks;
}

void ELBListenerDetailView::confirmDelete() {
    // Without a listener there is no ARN to delete, so no question is asked.
    if (!listener_) return;
    // The callback carries its own copy of the ARN, so a later setListener cannot turn the
    // confirmed deletion towards another listener.
    confirmDeletion(QStringLiteral("Delete Listener"), QString::fromLatin1(kDeleteMessage),
                    [vm = vm_, arn = qs(listener_->listenerArn)] { vm->deleteListener(arn); });
}

}  // namespace pelko

#include "moc_ELBListenerDetailView.cpp"
