/*
 * Puts the chooser's state on screen and feeds the user's input back to it. Typing in the filter
 * or picking a row writes to the S3BucketChooser, and its changed signal leads to refresh(), which
 * redraws the filter row, the validity of the sheet and one of four stacked pages. Submitting the
 * sheet runs select(), which reads the name from the chooser and not from the list. The chooser
 * therefore holds the choice, while shownNames_ and filling_ only serve to keep the list widget in
 * step with it.
 */
#include "Pelko/views/s3/BrowseS3BucketsSheet.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/s3/S3BucketChooser.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

// Item data slot for the full bucket name. The visible text sits in a row widget, so the selection
// code reads the name from here.
constexpr int kNameRole = Qt::UserRole + 1;

QLabel* secondaryLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A row: the drive icon, the name on one line, and the creation date when there is one.
QWidget* bucketRow(const S3Bucket& bucket) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 2, 4, 2);
    auto* icon = new QLabel;
    icon->setPixmap(pelkoIcon(QStringLiteral("externaldrive.fill")).pixmap(16, 16));
    layout->addWidget(icon);
    auto* name = new QLabel(qs(bucket.name));
    // Plain text stops QLabel from detecting rich text in the name and rendering it as markup.
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("bucketName"));
    layout->addWidget(name);
    layout->addStretch();
    if (bucket.creationDate) {
        QLabel* date = secondaryLabel(abbreviatedDate(*bucket.creationDate));
        date->setObjectName(QStringLiteral("creationDate"));
        QFont small = date->font();
        // The date is drawn at 85% of the label's own size, for example 10 pt becomes 8.5 pt.
        small.setPointSizeF(small.pointSizeF() * 0.85);
        date->setFont(small);
        layout->addWidget(date);
    }
    return row;
}

}  // namespace

// The app is used only here, for the account context of the load; no reference to it is kept. The
// signals are connected before the first refresh and the load.
BrowseS3BucketsSheet::BrowseS3BucketsSheet(AppViewModel& app, std::function<void(const QString&)> onSelect,
                                           QWidget* parent)
    : FormSheet(QStringLiteral("Select S3 Bucket"), QStringLiteral("Select"), parent),
      onSelect_(std::move(onSelect)),
      chooser_(new S3BucketChooser(this)),
      filter_(new QLineEdit),
      clearFilter_(new QToolButton),
      area_(new QStackedWidget),
      loading_(new LoadingView(QStringLiteral("Loading buckets..."))),
      errorArea_(new QWidget),
      errorText_(new QLabel),
      list_(new QListWidget),
      emptyText_(new QLabel) {
    setObjectName(QStringLiteral("browseS3BucketsSheet"));
    setFixedSize(500, 450);

    auto* filterRow = new QHBoxLayout;
    auto* magnifier = new QLabel;
    magnifier->setPixmap(pelkoIcon(QStringLiteral("magnifyingglass")).pixmap(14, 14));
    filterRow->addWidget(magnifier);
    filter_->setObjectName(QStringLiteral("filterField"));
    filter_->setPlaceholderText(QStringLiteral("Filter buckets..."));
    filter_->setFrame(false);
    filterRow->addWidget(filter_, 1);
    clearFilter_->setObjectName(QStringLiteral("clearFilterButton"));
    clearFilter_->setIcon(pelkoIcon(QStringLiteral("xmark.circle.fill")));
    clearFilter_->setAutoRaise(true);
    clearFilter_->setToolTip(QStringLiteral("Clear filter"));
    filterRow->addWidget(clearFilter_);
    contentLayout()->addLayout(filterRow);

    auto* errorColumn = new QVBoxLayout(errorArea_);
    errorColumn->addStretch();
    auto* warning = new QLabel;
    warning->setPixmap(pelkoIcon(QStringLiteral("exclamationmark.triangle.fill"), Qt::red).pixmap(28, 28));
    warning->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(warning);
    errorText_->setTextFormat(Qt::PlainText);
    errorText_->setWordWrap(true);
    errorText_->setAlignment(Qt::AlignCenter);
    errorText_->setForegroundRole(QPalette::PlaceholderText);
    errorColumn->addWidget(errorText_);
    errorColumn->addStretch();

    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setAlternatingRowColors(false);
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyText_->setForegroundRole(QPalette::PlaceholderText);

    area_->addWidget(loading_);
    area_->addWidget(errorArea_);
    area_->addWidget(list_);
    area_->addWidget(emptyText_);
    contentLayout()->addWidget(area_, 1);

    // Validity depends on the chosen name alone, so a bucket whose row is filtered out can still
    // be submitted.
    setValidator([this] { return chooser_->selectedBucketName().has_value(); });
    connect(filter_, &QLineEdit::textChanged, chooser_, &S3BucketChooser::setSearchText);
    connect(clearFilter_, &QToolButton::clicked, filter_, &QLineEdit::clear);
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        // refresh() selects rows itself, which emits this same signal; without the guard those
        // steps would be written back to the chooser as if the user had made them.
        if (filling_) return;
        const auto items = list_->selectedItems();
        // An empty selection is ignored, so losing the highlighted row does not clear the chosen
        // name.
        if (!items.isEmpty()) chooser_->setSelectedBucketName(items.first()->data(kNameRole).toString());
    });
    connect(chooser_, &S3BucketChooser::changed, this, &BrowseS3BucketsSheet::refresh);
    connect(this, &FormSheet::submitted, this, &BrowseS3BucketsSheet::select);

    // Sets a defined page and button state first; from load() on, the changed signal drives every
    // further refresh.
    refresh();
    chooser_->load(app.accountContext());
}

QWidget* BrowseS3BucketsSheet::shownArea() const {
    return area_->currentWidget();
}

// Runs on each change of the chooser. The pages are tested in a fixed order: loading hides an
// error, an error hides the rows, and the empty text appears only when neither applies. The early
// returns leave the old rows and shownNames_ untouched, so they still match each other when the
// list comes back.
void BrowseS3BucketsSheet::refresh() {
    clearFilter_->setVisible(!chooser_->searchText().isEmpty());
    // Writing only on a difference ends the loop of textChanged, setSearchText, changed and
    // refresh, and leaves the cursor alone while the user types.
    if (filter_->text() != chooser_->searchText()) filter_->setText(chooser_->searchText());
    // Comes before the early returns so that Select is also updated while loading or after an
    // error.
    revalidate();

    const std::vector<S3Bucket> shown = chooser_->filteredBuckets();
    if (chooser_->isLoading()) {
        area_->setCurrentWidget(loading_);
        return;
    }
    if (chooser_->errorMessage()) {
        errorText_->setText(*chooser_->errorMessage());
        area_->setCurrentWidget(errorArea_);
        return;
    }
    if (shown.empty()) {
        emptyText_->setText(chooser_->searchText().isEmpty() ? QStringLiteral("No buckets found")
                                                             : QStringLiteral("No matching buckets"));
        area_->setCurrentWidget(emptyText_);
        return;
    }
    // Refill the rows only when they change (not for a change of the chosen row, which comes from
    // the list itself); the chosen name stays chosen while its row is filtered out.
    QStringList names;
    for (const S3Bucket& bucket : shown) names << qs(bucket.name);
    // Covers the selection loop as well as the refill, because setSelected emits
    // itemSelectionChanged even when the rows stay the same.
    filling_ = true;
    if (names != shownNames_) {
        shownNames_ = names;
        list_->clear();
        for (const S3Bucket& bucket : shown) {
            auto* item = new QListWidgetItem(list_);
            item->setData(kNameRole, qs(bucket.name));
            QWidget* row = bucketRow(bucket);
            // A list item does not take its height from the widget set on it, so the row's size
            // hint is copied over.
            item->setSizeHint(row->sizeHint());
            list_->setItemWidget(item, row);
        }
    }
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        // With no name chosen the optional is empty and equals no row's name, so every row ends up
        // unselected.
        item->setSelected(chooser_->selectedBucketName() == item->data(kNameRole).toString());
    }
    filling_ = false;
    area_->setCurrentWidget(list_);
}

// Takes a copy of the name, hands it to the callback while the sheet is still open, and then
// closes. Without a callback the sheet just closes; without a name nothing happens.
void BrowseS3BucketsSheet::select() {
    const auto name = chooser_->selectedBucketName();
    if (!name) return;
    if (onSelect_) onSelect_(*name);
    accept();
}

}  // namespace pelko

#include "moc_BrowseS3BucketsSheet.cpp"
