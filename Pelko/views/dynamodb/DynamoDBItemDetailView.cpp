/*
 * Draws one item as a stack of attribute blocks, each a caption with badges above a value widget
 * chosen by the attribute's type. setItem() is the way in: it replaces the sections, then sends
 * the key attributes and the remaining ones through attributeBlockOf(), which calls valueView()
 * for the value. Long texts are bounded labels with a way to show the whole. The blocks carry
 * their attribute's name in the object name, and the lookup methods at the end read it back from
 * the widget tree, so no separate list of blocks is kept. Edit and Delete are passed on as plain
 * signals.
 */
#include "Pelko/views/dynamodb/DynamoDBItemDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace pelko {

namespace {

using Type = aws::AttributeValue::Type;

// An attribute value can hold up to 400 KB: drawn bounded, the whole of it behind "Show all".
constexpr int kValueLines = 8;

// The label made here is a BoundedLabel although a QLabel is returned; withShowAll() depends on
// that.
QLabel* monoLabel(const QString& text, bool selectable) {
    auto* label = new BoundedLabel(text, kValueLines);
    label->setFont(monospacedFont());
    if (selectable) label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QLabel* secondaryMono(const QString& text) {
    QLabel* label = monoLabel(text, false);
    setSecondaryText(label);
    return label;
}

// The label, with "Show all" below it while its value is cut at the inspector's width.
QWidget* withShowAll(QLabel* label, const QString& title) {
    // The cast is unchecked, so the label passed in must come from monoLabel().
    return withShowAllWhileCut(static_cast<BoundedLabel*>(label), title);
}

// Stands in for binary content, which is not drawn: a value of three bytes reads "<3 bytes>".
QString bytesText(const std::string& bytes) {
    return QStringLiteral("<%1 bytes>").arg(static_cast<qlonglong>(bytes.size()));
}

// One row of a list or map: the index or key in a caption, then the element's summary.
QWidget* elementRow(const QString& label, const aws::AttributeValue& value, int labelWidth) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QLabel* caption = captionLabel(label);
    setSecondaryText(caption);
    // List indexes pass a width so that their values line up in one column; map keys pass 0 and
    // keep their natural width.
    if (labelWidth > 0) {
        caption->setFixedWidth(labelWidth);
        caption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    }
    layout->addWidget(caption, 0, Qt::AlignTop);
    // The element is drawn from its one display text and valueView() is not called again, which is
    // what stops a nested list or map from unfolding into further rows.
    layout->addWidget(withShowAll(monoLabel(qs(dynamoDBDisplayValue(value)), true), label), 1, Qt::AlignTop);
    return row;
}

// Chooses in two steps. Types with a single text return a label from the first switch; lists, maps
// and sets fall through its default to a box with one row per element. An empty collection
// therefore gives an empty box, not a null pointer, and the caller can add the result to its
// layout unchecked.
QWidget* valueView(const aws::AttributeValue& value, const QString& name) {
    switch (value.type()) {
        case Type::S:
        case Type::N: return withShowAll(monoLabel(qs(value.text()), true), name);
        case Type::Bool: {
            QLabel* label = monoLabel(value.boolean() ? QStringLiteral("true") : QStringLiteral("false"), false);
            setTextColor(label, systemColor(value.boolean() ? SystemColor::green : SystemColor::red));
            return label;
        }
        case Type::B: return secondaryMono(bytesText(value.text()));
        case Type::Null: return secondaryMono(QStringLiteral("NULL"));
        case Type::Unknown: return secondaryMono(qs(dynamoDBDisplayValue(value)));
        default: break;
    }
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    switch (value.type()) {
        case Type::L: {
            column->setSpacing(4);
            const aws::AttributeList& list = value.list();
            for (size_t i = 0; i < list.size(); ++i)
                column->addWidget(elementRow(QStringLiteral("[%1]").arg(static_cast<qlonglong>(i)), list[i], 30));
            break;
        }
        case Type::M: {
            column->setSpacing(4);
            // Pointers are sorted instead of entries, so values that may be large are not copied.
            // They point into `value`, which outlives this function. Names compare byte by byte:
            // "Zip" comes before "age".
            std::vector<const aws::AttributeMap::Entry*> entries;
            for (const auto& entry : value.map()) entries.push_back(&entry);
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
            for (const auto* entry : entries) column->addWidget(elementRow(qs(entry->first), entry->second, 0));
            break;
        }
        case Type::SS:
        case Type::NS: {
            column->setSpacing(2);
            // Number sets are ordered as texts too: 10 before 9.
            std::vector<std::string> texts = value.strings();
            std::sort(texts.begin(), texts.end());
            for (const std::string& text : texts) column->addWidget(withShowAll(monoLabel(qs(text), true), name));
            break;
        }
        case Type::BS: {
            column->setSpacing(2);
            // Unlike the text sets above, the blocks keep the order in which they are held, so the
            // index is the position in that vector. A first block of three bytes reads "[0] <3
            // bytes>".
            const std::vector<std::string>& blocks = value.strings();
            for (size_t i = 0; i < blocks.size(); ++i)
                column->addWidget(secondaryMono(QStringLiteral("[%1] %2").arg(static_cast<qlonglong>(i)).arg(bytesText(blocks[i]))));
            break;
        }
        default: break;
    }
    return box;
}

QWidget* attributeBlockOf(const std::string& name, const aws::AttributeValue& value, const QString& keyType) {
    auto* block = new QWidget;
    // The "attribute:" prefix is shared with attributeBlock() and shownAttributeNames(); changed
    // here alone, neither would find the blocks any more.
    block->setObjectName(QStringLiteral("attribute:") + qs(name));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    QLabel* label = captionLabel(qs(name));
    setSecondaryText(label);
    header->addWidget(label);
    header->addWidget(new CapsuleBadge(qs(dynamoDBTypeCode(value)), systemColor(SystemColor::blue)));
    // An empty key type marks an attribute outside the table's key, which gets the type badge
    // alone.
    if (!keyType.isEmpty()) header->addWidget(new CapsuleBadge(keyType, systemColor(SystemColor::orange)));
    header->addStretch(1);
    column->addLayout(header);
    column->addWidget(valueView(value, qs(name)));
    return block;
}

QLabel* secondaryCaption(const QString& text) {
    QLabel* label = captionLabel(text);
    setSecondaryText(label);
    return label;
}

}  // namespace

DynamoDBItemDetailView::DynamoDBItemDetailView(QWidget* parent)
    : ResourceInspector(parent),
      edit_(actionButton(QStringLiteral("pencil"), QStringLiteral("Edit"), QStringLiteral("editButton"))),
      delete_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))) {
    setObjectName(QStringLiteral("dynamoDBItemDetailView"));
    showHeader(QStringLiteral("Item Detail"));
    // The summary id can be long: at most two lines, cut with an ellipsis, a bounded part of the
    // whole in its tooltip.
    addHeader({.id = true});
    idLabel_->setFont(captionFont());
    idLabel_->setObjectName(QStringLiteral("itemIdLabel"));
    addActions({edit_, delete_});
    addSectionsHost();
    column()->addStretch(1);
    // The signals carry no item: the receiver has to take the one selected at the moment of the
    // click.
    connect(edit_, &QPushButton::clicked, this, &DynamoDBItemDetailView::editRequested);
    connect(delete_, &QPushButton::clicked, this, &DynamoDBItemDetailView::deleteRequested);
    // Sets the starting state, with both buttons enabled and the busy indicator hidden, through
    // the same method that changes it later.
    setPerformingAction(false);
}

BoundedLabel* DynamoDBItemDetailView::idLabel() const { return static_cast<BoundedLabel*>(idLabel_); }

// Without a description the set is empty, so setItem() treats no attribute as a key and lists them
// all under "All Attributes" while the key section shows its loading text.
std::set<std::string> DynamoDBItemDetailView::keyAttributeNames(const std::optional<DynamoDBTable>& table) {
    std::set<std::string> names;
    if (table) {
        for (const DynamoDBKeySchemaElement& key : table->keySchema) names.insert(key.attributeName);
    }
    return names;
}

// Both buttons go off together, so while one action runs neither an edit nor a delete can be
// started from here.
void DynamoDBItemDetailView::setPerformingAction(bool busy) {
    edit_->setEnabled(!busy);
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

// Builds the sections anew on each call. It can be called again for the same item once the table's
// description is there, which moves the key attributes from the general list into their own
// section.
void DynamoDBItemDetailView::setItem(const DynamoDBItem& item, const std::optional<DynamoDBTable>& table) {
    const QString id = qs(item.id());
    idLabel_->setText(id);
    // The id holds every attribute's value: its tip shows a bounded part.
    idLabel_->setToolTip(boundedCellText(id, 10));
    QVBoxLayout* column = replaceSections();

    QVBoxLayout* keys = addInspectorSection(column, QStringLiteral("Key Attributes"));
    if (!table) {
        keys->addWidget(secondaryCaption(QStringLiteral("Loading table schema...")));
    } else {
        // The order of this array is the order on screen, partition key first. A table without a
        // sort key gives an empty name and is skipped; a key attribute that the item lacks gets no
        // block.
        const std::pair<std::optional<std::string>, QString> keyNames[] = {{table->partitionKeyName(), QStringLiteral("HASH")},
                                                                          {table->sortKeyName(), QStringLiteral("RANGE")}};
        for (const auto& [name, keyType] : keyNames) {
            if (!name) continue;
            if (const aws::AttributeValue* value = item.attributes.find(*name))
                keys->addWidget(attributeBlockOf(*name, *value, keyType));
        }
    }
    column->addWidget(horizontalDivider());

    QVBoxLayout* all = addInspectorSection(column, QStringLiteral("All Attributes"));
    const std::set<std::string> keyNames = keyAttributeNames(table);
    std::vector<const aws::AttributeMap::Entry*> others;
    for (const auto& entry : item.attributes) {
        // Key attributes already have a block above. A second one here would show them twice and
        // give two widgets the same object name.
        if (!keyNames.count(entry.first)) others.push_back(&entry);
    }
    std::sort(others.begin(), others.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : others) all->addWidget(attributeBlockOf(entry->first, entry->second, QString()));
    // Reached when the item consists of key attributes alone, so that the section does not stand
    // empty.
    if (others.empty()) all->addWidget(secondaryCaption(QStringLiteral("No additional attributes")));
}

QWidget* DynamoDBItemDetailView::attributeBlock(const QString& name) const {
    // The sections of an item shown before are out of the tree.
    return findChild<QWidget*>(QStringLiteral("attribute:") + name);
}

// Walks all widgets below this view and cuts the prefix off each matching object name, so
// "attribute:pk" gives "pk".
QStringList DynamoDBItemDetailView::shownAttributeNames() const {
    QStringList names;
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->objectName().startsWith(QStringLiteral("attribute:")))
            names << widget->objectName().mid(QStringLiteral("attribute:").size());
    }
    return names;
}

}  // namespace pelko

#include "moc_DynamoDBItemDetailView.cpp"
