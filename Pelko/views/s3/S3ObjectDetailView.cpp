/*
 * Shows the selected object from what the view model holds and redraws when the model signals a
 * change. The constructor lays out the fixed frame once; after that the refresh methods refill the
 * sections, reading the model afresh instead of keeping a copy of the object. Content type, tags,
 * versions and preview come from separate fetches with their own signals, so a late answer redraws
 * its own section and leaves the others alone. A change of the selection or of the listing goes
 * through refreshAll(), which updates the header and then each section.
 */
#include "Pelko/views/s3/S3ObjectDetailView.h"

#include "Pelko/models/ByteCountText.h"
#include "Pelko/models/s3/S3Preview.h"
#include "Pelko/viewmodels/s3/S3ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TagEditorView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/s3/S3BucketDetailView.h"
#include "Pelko/views/s3/S3PropertyRow.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace pelko {

namespace {

// The note starts from the font secondaryNote() gave it, so only the slant differs from other
// notes.
QLabel* italicNote(const QString& text) {
    QLabel* note = secondaryNote(text);
    QFont font = note->font();
    font.setItalic(true);
    note->setFont(font);
    note->setObjectName(QStringLiteral("previewNote"));
    return note;
}

QLabel* previewText(const QString& text) {
    auto* label = new QLabel(text);
    // An object's bytes may look like markup; plain text shows them literally instead of letting
    // the label render them.
    label->setTextFormat(Qt::PlainText);
    label->setFont(monospacedFont(0.85));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setObjectName(QStringLiteral("previewText"));
    return label;
}

// An image as wide as the pane, its aspect ratio kept.
class ScaledImage : public QLabel {
public:
    // Keeps the full-size image, since each resize scales from it anew. Scaling the pixmap already
    // shown would lose detail whenever the pane is narrowed and widened again.
    explicit ScaledImage(QImage image) : image_(std::move(image)) {
        setObjectName(QStringLiteral("previewImage"));
        // Ignoring the width hint lets the layout choose the width, so a wide picture cannot push
        // the pane wider.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Multiplying before dividing keeps the ratio in integer arithmetic: an 800 by 600 image
        // at width 400 gives 400 * 600 / 800 = 300. The test keeps an empty image from dividing by
        // zero.
        return image_.width() > 0 ? width * image_.height() / image_.width() : 0;
    }
    QSize sizeHint() const override { return {200, heightForWidth(200)}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        setPixmap(QPixmap::fromImage(image_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }

private:
    QImage image_;
};

}  // namespace

// Works in two steps: choosePreviewElement() settles whether there is content to show, and only
// then is `preview` read. The second switch therefore relies on `content` being answered only when
// a preview was passed in. The widget returned has no parent yet, so the caller must put it in a
// layout; a null result means there is nothing to add.
QWidget* makeS3Preview(const S3Object& object, const std::optional<S3ObjectPreview>& preview, bool isLoading) {
    switch (choosePreviewElement(object, preview.has_value(), isLoading)) {
    case S3PreviewElement::loading: {
        auto* loading = new LoadingView(QStringLiteral("Loading preview..."));
        return loading;
    }
    case S3PreviewElement::tooLarge:
        return italicNote(QStringLiteral("File too large to preview"));
    case S3PreviewElement::notAvailable:
        return italicNote(QStringLiteral("Preview not available"));
    case S3PreviewElement::nothing:
        return nullptr;
    case S3PreviewElement::content:
        break;
    }
    switch (preview->kind) {
    case S3PreviewKind::text:
        // The kind alone does not promise a text: when it is absent, a note takes its place, here
        // and for JSON.
        return preview->text ? static_cast<QWidget*>(previewText(*preview->text))
                             : italicNote(QStringLiteral("Unable to decode text"));
    case S3PreviewKind::json:
        return preview->text ? static_cast<QWidget*>(previewText(*preview->text))
                             : italicNote(QStringLiteral("Unable to decode JSON"));
    case S3PreviewKind::image:
        if (preview->image.isNull()) return italicNote(QStringLiteral("Unable to load image"));
        return new ScaledImage(preview->image);
    case S3PreviewKind::none:
        break;
    }
    return nullptr;
}

// title_, idLabel_, tags_ and column() come from the base class, which is built first; here they
// are only put in place. The sections created in the initialiser list get their parent when they
// are added to a layout.
S3ObjectDetailView::S3ObjectDetailView(S3ViewModel* vm, QWidget* parent)
    : ResourceInspector(vm, parent),
      vm_(vm),
      icon_(new QLabel),
      properties_(makeSection(QStringLiteral("Properties"), 12)),
      objectSections_(new QWidget),
      versions_(makeSection(QStringLiteral("Versions"), 8)),
      preview_(makeSection(QStringLiteral("Preview"), 12)) {
    setObjectName(QStringLiteral("s3ObjectDetail"));
    // The header: the kind's icon beside the name, the whole key under them, both bounded.
    QVBoxLayout* column = this->column();
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    titleRow->addWidget(icon_);
    titleRow->addWidget(title_, 1);
    header->addLayout(titleRow);
    idLabel_->setFont(monospacedFont(0.85));
    idLabel_->setWordWrap(true);
    setSecondaryText(idLabel_);
    header->addWidget(idLabel_);
    column->addLayout(header);
    column->addWidget(horizontalDivider());
    column->addWidget(properties_);

    auto* objectColumn = new QVBoxLayout(objectSections_);
    objectColumn->setContentsMargins(0, 0, 0, 0);
    objectColumn->setSpacing(16);
    // A divider goes before each section, the first included, because the properties stand
    // directly above. The cast gives the list one element type.
    for (QWidget* section : {static_cast<QWidget*>(tags_), versions_, preview_}) {
        objectColumn->addWidget(horizontalDivider());
        objectColumn->addWidget(section);
    }
    // The three sections share one parent, so refreshAll() hides them for a folder, dividers
    // included, with a single call.
    column->addWidget(objectSections_);
    // Takes up the spare height, so that the sections stay at the top of a tall pane.
    column->addStretch(1);

    // Each change writes the whole tag set back: a second addition waits for the first.
    tags_->editor()->setWaitsWhileBusy(true);
    tags_->setOnAdd([this](const QString& key, const QString& value) {
        // The object is looked up when the tag is added, not when the handler is set, so the
        // handler follows the selection. With no object selected nothing is sent.
        if (const auto& object = vm_->selectedObjectKey())
            vm_->addObjectTag(vm_->selectedBucketName(), *object, key, value);
    });
    tags_->setOnDelete([this](const QString& key) {
        if (const auto& object = vm_->selectedObjectKey()) vm_->removeObjectTag(vm_->selectedBucketName(), *object, key);
    });

    connect(vm_, &S3ViewModel::selectedObjectKeyChanged, this, &S3ObjectDetailView::refreshAll);
    connect(vm_, &S3ViewModel::objectBrowserChanged, this, &S3ObjectDetailView::refreshAll);
    connect(&vm_->objectContentType(), &SideFetchBase::changed, this, &S3ObjectDetailView::refreshProperties);
    connect(&vm_->objectTags(), &SideFetchBase::changed, this, &S3ObjectDetailView::refreshTags);
    connect(&vm_->objectVersions(), &SideFetchBase::changed, this, &S3ObjectDetailView::refreshVersions);
    connect(&vm_->objectPreview(), &SideFetchBase::changed, this, &S3ObjectDetailView::refreshPreview);
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this,
            [this] { tags_->setBusy(vm_->isPerformingAction()); });
    // The signals report only later changes, so an object that is already selected has to be drawn
    // here.
    refreshAll();
}

// With no object selected the header keeps its last text, the object sections are hidden and the
// properties are left without rows. The refresh methods look the object up themselves and can run
// in any order.
void S3ObjectDetailView::refreshAll() {
    const S3Object* object = vm_->selectedObject();
    if (object) {
        icon_->setPixmap((object->isFolder ? pelkoIcon(QStringLiteral("folder.fill"), systemColor(SystemColor::blue))
                                           : pelkoIcon(QStringLiteral("doc"), secondaryTextColor()))
                             .pixmap(20, 20));
        title_->setText(qs(object->displayName()));
        idLabel_->setText(qs(object->key));
    }
    objectSections_->setVisible(object && !object->isFolder);
    tags_->setBusy(vm_->isPerformingAction());
    refreshProperties();
    refreshTags();
    refreshVersions();
    refreshPreview();
}

// The section is emptied before the object is looked up, so that rows of a former selection do not
// stay when nothing is selected. Rows for values the object lacks are left out, not shown blank.
void S3ObjectDetailView::refreshProperties() {
    QVBoxLayout* rows = refillSection(properties_);
    const S3Object* object = vm_->selectedObject();
    if (!object) return;
    rows->addWidget(new S3PropertyRow(QStringLiteral("Key"), qs(object->key)));
    rows->addWidget(new S3PropertyRow(QStringLiteral("Size"),
                                      object->isFolder ? QStringLiteral("-") : qs(byteCountText(object->size))));
    if (object->lastModified)
        rows->addWidget(new S3PropertyRow(QStringLiteral("Last Modified"), abbreviatedDateTime(*object->lastModified)));
    if (!object->storageClass.empty())
        rows->addWidget(new S3PropertyRow(QStringLiteral("Storage Class"), qs(object->storageClass)));
    if (object->eTag) rows->addWidget(new S3PropertyRow(QStringLiteral("ETag"), qs(*object->eTag)));
    // This row has three states: a spinner while the type is being fetched, the type once it is
    // known, and no row when the fetch ended without one.
    if (vm_->objectContentType().isLoading()) {
        auto* loading = new QWidget;
        auto* row = new QHBoxLayout(loading);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        QLabel* caption = secondaryNote(QStringLiteral("Content-Type"));
        caption->setFont(captionFont());
        row->addWidget(caption);
        row->addWidget(new BusyIndicator(10));
        row->addStretch(1);
        rows->addWidget(loading);
    } else if (const auto& type = vm_->objectContentType().value()) {
        rows->addWidget(new S3PropertyRow(QStringLiteral("Content-Type"), *type));
    }
}

void S3ObjectDetailView::refreshTags() {
    showTags(tags_, vm_->objectTags());
}

void S3ObjectDetailView::refreshVersions() {
    QVBoxLayout* rows = refillSection(versions_);
    // Loading is tested before emptiness; otherwise an unfinished fetch could read as "No version
    // history".
    if (vm_->objectVersions().isLoading()) {
        rows->addWidget(centredSpinner());
        return;
    }
    if (vm_->objectVersions().value().empty()) {
        rows->addWidget(secondaryNote(QStringLiteral("No version history")));
        return;
    }
    for (const S3ObjectVersion& version : vm_->objectVersions().value()) {
        auto* content = new QWidget;
        auto* lines = new QVBoxLayout(content);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(2);
        auto* first = new QHBoxLayout;
        first->setSpacing(4);
        // A delete marker records a deletion and holds no data, so its card shows a red caption in
        // place of the version id, and no size below.
        auto* id = new QLabel(version.isDeleteMarker ? QStringLiteral("Delete Marker") : qs(version.versionId));
        id->setTextFormat(Qt::PlainText);
        if (version.isDeleteMarker) {
            id->setFont(captionFont());
            setTextColor(id, systemColor(SystemColor::red));
        } else {
            id->setFont(monospacedFont(0.8));
        }
        first->addWidget(id);
        if (version.isLatest) first->addWidget(new CapsuleBadge(QStringLiteral("Latest"), systemColor(SystemColor::blue)));
        first->addStretch(1);
        lines->addLayout(first);
        QStringList second;
        if (version.lastModified) second << abbreviatedDateTime(*version.lastModified);
        if (!version.isDeleteMarker) second << qs(byteCountText(version.size));
        // Joining only the parts that exist avoids stray gaps: a version with a date shows the
        // date, three spaces and the size, while a delete marker shows the date alone.
        QLabel* details = secondaryNote(second.join(QStringLiteral("   ")));
        details->setFont(captionFont());
        lines->addWidget(details);
        rows->addWidget(inspectorCard(content));
    }
}

void S3ObjectDetailView::refreshPreview() {
    QVBoxLayout* rows = refillSection(preview_);
    const S3Object* object = vm_->selectedObject();
    // The section stays empty for a folder, which has no bytes to preview.
    if (!object || object->isFolder) return;
    if (QWidget* element = makeS3Preview(*object, vm_->objectPreview().value(), vm_->objectPreview().isLoading()))
        rows->addWidget(element);
}

}  // namespace pelko

#include "moc_S3ObjectDetailView.cpp"
