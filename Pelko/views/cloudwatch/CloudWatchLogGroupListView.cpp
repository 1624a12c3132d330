#include "Pelko/views/cloudwatch/CloudWatchLogGroupListView.h"

#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/cloudwatch/CloudWatchLogGroupViewModel.h"
#include "Pelko/views/cloudwatch/CloudWatchLogGroupDetailView.h"
#include "Pelko/views/cloudwatch/CloudWatchViewSupport.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"

#include <QMenu>
#include <QMessageBox>

#include <array>

namespace pelko {

namespace {
struct RetentionChoice {
    const char* title;
    std::optional<int> days;
};
const std::array<RetentionChoice, 7> kRetentionChoices = {{
    {"1 day", 1}, {"3 days", 3}, {"7 days", 7}, {"14 days", 14}, {"30 days", 30}, {"90 days", 90}, {"1 year", 365},
}};
}  // namespace

CloudWatchLogGroupListView::CloudWatchLogGroupListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new CloudWatchLogGroupViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Log Groups"),
                              .searchPlaceholder = QStringLiteral("Search log groups..."),
                              .loadingText = QStringLiteral("Loading log groups..."),
                              .refreshToolTip = QStringLiteral("Refresh log groups"),
                              .emptySymbol = QStringLiteral("doc.text"),
                              .emptyTitle = QStringLiteral("No Log Groups"),
                              .emptyDescription = QStringLiteral("No log groups found in this region.")});

    using Column = TableColumn<CloudWatchLogGroup>;
    model_ = new ListTableModel<CloudWatchLogGroup>(vm_->idOf(), this);
    model_->setColumns({
        Column::text(QStringLiteral("Name"), [](const CloudWatchLogGroup& g) { return qs(g.logGroupName); })
            .sortedByText()
            .medium()
            .widths(150, 280),
        Column::text(QStringLiteral("Retention"), [](const CloudWatchLogGroup& g) { return qs(g.retentionText()); })
            .widths(80, 110),
        Column::text(QStringLiteral("Stored Size"), [](const CloudWatchLogGroup& g) { return qs(g.storedSizeText()); })
            .sortedByNumber([](const CloudWatchLogGroup& g) { return std::optional<double>(double(g.storedBytes)); })
            .widths(70, 90),
        Column::text(QStringLiteral("Metric Filters"),
                     [](const CloudWatchLogGroup& g) { return QString::number(g.metricFilterCount); })
            .sortedByNumber(
                [](const CloudWatchLogGroup& g) { return std::optional<double>(double(g.metricFilterCount)); })
            .widths(70, 100),
        optionalDateColumn<CloudWatchLogGroup>(QStringLiteral("Created"), &CloudWatchLogGroup::creationTime,
                                               longDateText, 90, 130),
    });
    model_->setSort(0, Qt::AscendingOrder);

    detail_ = new CloudWatchLogGroupDetailView;
    frame_->bind(vm_, model_, detail_, &CloudWatchLogGroupDetailView::setLogGroup);

    frame_->setContextMenuProvider([this](QMenu& menu, const QStringList& ids) {
        if (ids.isEmpty()) return;
        const QString name = ids.first();
        QMenu* retention = menu.addMenu(QStringLiteral("Set Retention"));
        for (const RetentionChoice& choice : kRetentionChoices) {
            retention->addAction(QString::fromLatin1(choice.title), this,
                                 vm_->whileContextUnchanged([this, name, days = choice.days] { vm_->setRetention(name, days); }));
        }
        retention->addSeparator();
        retention->addAction(QStringLiteral("Never expire"), this,
                             vm_->whileContextUnchanged([this, name] { vm_->setRetention(name, std::nullopt); }));
        menu.addSeparator();
        menu.addAction(QStringLiteral("Delete"), this, [this, name] { confirmDelete(name); });
    });

    followSelectedContext(app_, *frame_, *vm_);
}

void CloudWatchLogGroupListView::confirmDelete(const QString& logGroupName) {
    logGroupToDelete_ = logGroupName;
    confirmation_ = confirmAction(
        this, QStringLiteral("Delete Log Group"),
        QStringLiteral("Are you sure you want to delete log group \"") + logGroupName +
            QStringLiteral("\"? This action cannot be undone."),
        QStringLiteral("Delete"),
        vm_->whileContextUnchanged([this, logGroupName] { vm_->deleteLogGroup(logGroupName); }),
        ConfirmRole::destructive,
        [this] {
            logGroupToDelete_.clear();
            confirmation_ = nullptr;
        });
}

}  // namespace pelko

#include "moc_CloudWatchLogGroupListView.cpp"
