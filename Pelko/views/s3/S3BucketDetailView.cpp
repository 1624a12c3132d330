/*
 * Shows the selected bucket by rebuilding whole sections from the view model. Each part loaded
 * separately (properties, tags, policy, CORS, lifecycle) has its own changed signal, tied to the
 * refresh methods that read it, so one slow load does not hold up the others. Apart from the tags,
 * a refresh empties its section through refillSection() and adds a spinner, rows or a note.
 * Emptying and deleting go through a confirmation whose action holds the bucket's name as it was
 * when the user asked, not the selection at the time of the answer.
 */
#include "Pelko/views/s3/S3BucketDetailView.h"

#include "Pelko/models/s3/S3InspectorRows.h"
#include "Pelko/viewmodels/s3/S3ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/s3/S3PropertyRow.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QMessageBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>
#include <optional>

namespace pelko {

// Builds two nested columns: the outer one keeps the heading, the inner one holds the rows, so the
// rows can be replaced without touching the heading.
QWidget* makeSection(const QString& heading, int spacing) {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    column->addWidget(sectionHeading(heading));
    auto* body = new QWidget;
    // refillSection() finds the body by this name; the two must stay the same.
    body->setObjectName(QStringLiteral("sectionBody"));
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(spacing);
    column->addWidget(body);
    return section;
}

// Works only on a widget made by makeSection(): it relies on a direct child named "sectionBody"
// whose layout is a QVBoxLayout, and checks neither. The returned layout is empty and ready for
// addWidget.
QVBoxLayout* refillSection(QWidget* section) {
    // Looking at direct children only keeps a section nested inside a row from being taken for
    // this one's body.
    auto* body = section->findChild<QWidget*>(QStringLiteral("sectionBody"), Qt::FindDirectChildrenOnly);
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // Detaching takes the old row out of the section at once, while deleteLater keeps the
            // object alive until control is back in the event loop, in case the refill was set off
            // from within one of its own handlers.
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt gives up ownership of the layout item, and deleting the item does not delete its
        // widget, hence the separate steps.
        delete item;
    }
    return column;
}

namespace {

// One card for one rule. The header, when given, goes above the rows and becomes part of the card.
QWidget* rowsCard(const std::vector<S3PropertyLine>& lines, QWidget* header = nullptr) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (header) column->addWidget(header);
    for (const S3PropertyLine& line : lines) column->addWidget(new S3PropertyRow(qs(line.label), qs(line.value)));
    return inspectorCard(content);
}

}  // namespace

// Lays out the sections, connects each source of data to its refresh methods, then calls every
// refresh once, since the signals only report later changes.
S3BucketDetailView::S3BucketDetailView(S3ViewModel* vm, QWidget* parent)
    : ResourceInspector(vm, parent),
      vm_(vm),
      empty_(actionButton(QStringLiteral("trash"), QStringLiteral("Empty"), QStringLiteral("emptyButton"))),
      delete_(actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))),
      properties_(makeSection(QStringLiteral("Properties"), 12)),
      configuration_(makeSection(QStringLiteral("Configuration"), 12)),
      policy_(makeSection(QStringLiteral("Bucket Policy"), 8)),
      cors_(makeSection(QStringLiteral("CORS Configuration"), 8)),
      lifecycle_(makeSection(QStringLiteral("Lifecycle Rules"), 8)) {
    setObjectName(QStringLiteral("s3BucketDetail"));
    addHeader();
    addActions({empty_, delete_});
    QVBoxLayout* column = this->column();
    // The order here is the order on screen. Six sections get five dividers, as the first has none
    // above it. The cast gives the braced list a single element type.
    for (QWidget* section : {properties_, configuration_, static_cast<QWidget*>(tags_), policy_, cors_, lifecycle_}) {
        if (section != properties_) column->addWidget(horizontalDivider());
        column->addWidget(section);
    }
    column->addStretch(1);

    connect(empty_, &QPushButton::clicked, this, &S3BucketDetailView::confirmEmpty);
    connect(delete_, &QPushButton::clicked, this, &S3BucketDetailView::confirmDelete);
    // Each change writes the whole tag set back: a second addition waits for the first.
    tags_->editor()->setWaitsWhileBusy(true);
    // The bucket is looked up when the tag is added or removed, so the change goes to the bucket
    // selected at that moment.
    tags_->setOnAdd([this](const QString& key, const QString& value) {
        vm_->addBucketTag(vm_->selectedBucketName(), key, value);
    });
    tags_->setOnDelete([this](const QString& key) { vm_->removeBucketTag(vm_->selectedBucketName(), key); });

    // Only the header and the properties read the selection and the list itself; the other
    // sections follow the signals of their own loads.
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, [this] {
        refreshHeader();
        refreshProperties();
    });
    connect(vm_, &ListViewModelBase::itemsChanged, this, [this] {
        refreshHeader();
        refreshProperties();
    });
    // The loaded properties feed two sections: the Region row among the properties and the whole
    // configuration.
    connect(&vm_->bucketProperties(), &SideFetchBase::changed, this, [this] {
        refreshProperties();
        refreshConfiguration();
    });
    connect(&vm_->bucketTags(), &SideFetchBase::changed, this, &S3BucketDetailView::refreshTags);
    connect(&vm_->bucketPolicy(), &SideFetchBase::changed, this, &S3BucketDetailView::refreshPolicy);
    connect(&vm_->corsRules(), &SideFetchBase::changed, this, &S3BucketDetailView::refreshCors);
    connect(&vm_->lifecycleRules(), &SideFetchBase::changed, this, &S3BucketDetailView::refreshLifecycle);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &S3BucketDetailView::refreshBusy);
    refreshHeader();
    refreshProperties();
    refreshConfiguration();
    refreshTags();
    refreshPolicy();
    refreshCors();
    refreshLifecycle();
    refreshBusy();
}

void S3BucketDetailView::refreshHeader() {
    title_->setText(vm_->selectedBucketName());
}

// Empties the section before looking at the selection, so with no bucket selected only the heading
// is left. The name and date come from the list's item and show at once; the Region row joins them
// when the loaded properties arrive and this runs again.
void S3BucketDetailView::refreshProperties() {
    QVBoxLayout* rows = refillSection(properties_);
    const S3Bucket* bucket = vm_->selectedBucket();
    if (!bucket) return;
    rows->addWidget(new S3PropertyRow(QStringLiteral("Bucket Name"), qs(bucket->name), QStringLiteral("Bucket Name")));
    if (bucket->creationDate)
        rows->addWidget(new S3PropertyRow(QStringLiteral("Creation Date"), abbreviatedDateTime(*bucket->creationDate)));
    if (const auto& properties = vm_->bucketProperties().value())
        rows->addWidget(new S3PropertyRow(QStringLiteral("Region"), qs(bucketRegionText(*properties))));
}

// Loading is tested first, so a spinner replaces the rows during a reload. With neither a load
// running nor a value, the body stays empty.
void S3BucketDetailView::refreshConfiguration() {
    QVBoxLayout* rows = refillSection(configuration_);
    if (vm_->bucketProperties().isLoading()) {
        rows->addWidget(centredSpinner());
    } else if (const auto& properties = vm_->bucketProperties().value()) {
        for (const S3PropertyLine& line : bucketConfigurationRows(*properties))
            rows->addWidget(new S3PropertyRow(qs(line.label), qs(line.value)));
    }
}

void S3BucketDetailView::refreshTags() {
    showTags(tags_, vm_->bucketTags());
}

void S3BucketDetailView::refreshPolicy() {
    QVBoxLayout* rows = refillSection(policy_);
    if (vm_->bucketPolicy().isLoading()) {
        rows->addWidget(centredSpinner());
    } else if (const auto& policy = vm_->bucketPolicy().value()) {
        auto* text = new QLabel(qs(*policy));
        // The policy is shown character for character; rich text detection could otherwise swallow
        // parts of it.
        text->setTextFormat(Qt::PlainText);
        text->setFont(monospacedFont(0.85));
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setObjectName(QStringLiteral("policyText"));
        rows->addWidget(text);
    } else {
        rows->addWidget(secondaryNote(QStringLiteral("No bucket policy")));
    }
}

// An empty rule list counts as "none" only once loading is over; tested the other way round, the
// note would show while the rules are still on their way.
void S3BucketDetailView::refreshCors() {
    QVBoxLayout* rows = refillSection(cors_);
    if (vm_->corsRules().isLoading()) {
        rows->addWidget(centredSpinner());
    } else if (vm_->corsRules().value().empty()) {
        rows->addWidget(secondaryNote(QStringLiteral("No CORS configuration")));
    } else {
        // One card per rule keeps the rows of different rules apart.
        for (const CORSRuleDisplay& rule : vm_->corsRules().value()) rows->addWidget(rowsCard(corsRuleRows(rule)));
    }
}

void S3BucketDetailView::refreshLifecycle() {
    QVBoxLayout* rows = refillSection(lifecycle_);
    if (vm_->lifecycleRules().isLoading()) {
        rows->addWidget(centredSpinner());
    } else if (vm_->lifecycleRules().value().empty()) {
        rows->addWidget(secondaryNote(QStringLiteral("No lifecycle rules")));
    } else {
        for (const LifecycleRuleDisplay& rule : vm_->lifecycleRules().value()) {
            // The rule's id on the left and its status on the right, pushed apart by the stretch,
            // form the header that rowsCard() puts above the rule's rows.
            auto* header = new QWidget;
            auto* headerRow = new QHBoxLayout(header);
            headerRow->setContentsMargins(0, 0, 0, 0);
            auto* id = new BoundedLabel(qs(rule.id), 2);
            QFont idFont = monospacedFont(0.85);
            idFont.setWeight(QFont::Medium);
            id->setFont(idFont);
            headerRow->addWidget(id);
            headerRow->addStretch(1);
            auto* status = new QLabel(qs(rule.status));
            status->setTextFormat(Qt::PlainText);
            status->setFont(captionFont());
            status->setObjectName(QStringLiteral("ruleStatus"));
            // The comparison is exact and case-sensitive: "Enabled" turns green, any other status
            // is drawn in the secondary colour.
            if (rule.status == "Enabled") setTextColor(status, systemColor(SystemColor::green));
            else setSecondaryText(status);
            headerRow->addWidget(status);
            rows->addWidget(rowsCard(lifecycleRuleRows(rule), header));
        }
    }
}

void S3BucketDetailView::refreshBusy() { tags_->setBusy(vm_->isPerformingAction()); }

// Each text starts with the same question and differs in what it says can be recovered. For the
// bucket "logs" and unversioned it reads: Are you sure you want to delete all objects in "logs"?
// This action cannot be undone.
QString emptyConfirmationText(const QString& bucket, std::optional<S3Versioning> versioning) {
    const QString question = QStringLiteral("Are you sure you want to delete all objects in \"") + bucket + QStringLiteral("\"? ");
    if (!versioning) {
        return question + QStringLiteral("Its versioning could not be read: if it is versioned, each object gets a "
                                         "delete marker and its earlier versions remain; if not, this action cannot "
                                         "be undone.");
    }
    switch (*versioning) {
    // Leaves the switch for the plain warning at the end, the only known case in which nothing
    // remains.
    case S3Versioning::unversioned: break;
    case S3Versioning::enabled:
        return question + QStringLiteral("Versioning is enabled on this bucket: each object gets a delete marker and "
                                         "its earlier versions remain, so the bucket is not empty afterwards.");
    case S3Versioning::suspended:
        return question + QStringLiteral("Versioning is suspended on this bucket: each object gets a delete marker "
                                         "and the versions kept while it was enabled remain, so the bucket is not "
                                         "empty afterwards.");
    }
    return question + QStringLiteral("This action cannot be undone.");
}

// Works in two steps: it asks for the versioning and returns, and the dialog opens from the reply.
void S3BucketDetailView::confirmEmpty() {
    const QString bucket = vm_->selectedBucketName();
    // The confirmation says what emptying does to this bucket, which its versioning decides: read
    // anew, as the inspector's reading may be old or may have failed.
    const std::uint64_t asked = ++versioningAsked_;
    vm_->bucketVersioning(bucket, [self = QPointer<S3BucketDetailView>(this), bucket, asked](AsyncResult<S3Versioning> result) {
        // The reply may come after the view is gone, which empties the QPointer, so self is tested
        // before it is used. A reply for a bucket that is no longer selected is dropped too.
        if (!self || asked != self->versioningAsked_ || self->vm_->selectedBucketName() != bucket) return;
        // Stays empty when the read failed; the dialog still opens, with the text that names both
        // outcomes.
        std::optional<S3Versioning> versioning;
        if (result.ok()) versioning = result.value();
        // The name is captured by value, so confirming empties the bucket named in the dialog even
        // if the selection has moved on.
        self->confirm(QStringLiteral("Empty Bucket?"), emptyConfirmationText(bucket, versioning), QStringLiteral("Empty"),
                      [vm = self->vm_, bucket] { vm->emptyBucket(bucket); });
    });
}

// Needs no read beforehand, as its text is the same for every bucket. The captured name again ties
// the deletion to the bucket the question named.
void S3BucketDetailView::confirmDelete() {
    const QString bucket = vm_->selectedBucketName();
    confirmDeletion(QStringLiteral("Delete Bucket?"),
                    QStringLiteral("Are you sure you want to delete bucket \"") + bucket +
                        QStringLiteral("\"? The bucket must be empty. This action cannot be undone."),
                    [vm = vm_, bucket] { vm->deleteBucket(bucket); });
}

}  // namespace pelko

#include "moc_S3BucketDetailView.cpp"
