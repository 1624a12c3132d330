/*
 * Connects a parent picker and a page bar to the view model that holds the real state. A pick
 * travels from the combo box through parentChosen to source_.choose(); the screen itself changes
 * only when the view model answers with chosenChanged, which refills the picker, updates the
 * placeholder and loads the rows. The widgets keep no copy of the chosen parent or the page: the
 * handlers read them again on each change. Both bars can therefore be redrawn at any time by
 * calling their refresh functions again.
 */
#include "Pelko/views/frame/ParentPager.h"

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/viewmodels/shared/ParentChoices.h"
#include "Pelko/viewmodels/shared/TokenPager.h"
#include "Pelko/views/frame/AccessibleRoles.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelko {

// ---------------------------------------------------------------------------------------------
// ParentPickerBar

ParentPickerBar::ParentPickerBar(const QString& label, const QString& accessibleName, const QString& placeholder,
                                 QWidget* parent)
    : QWidget(parent), placeholder_(placeholder), picker_(new QComboBox), spinner_(new BusyIndicator(16)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    auto* caption = new QLabel(label);
    setSecondaryText(caption);
    row->addWidget(caption);
    // A screen reader here names a picker by its current entry ("ho-items") and says what it picks
    // by the label it is the buddy of; where the accessible name is the picker's, it is that too.
    caption->setBuddy(picker_);
    caption->setAccessibleName(accessibleName);
    picker_->setAccessibleName(accessibleName);
    installAccessibleRoles();  // the picker's list lets go of its entry once closed
    // Entries arrive and change after the bar is on screen, so the picker has to follow its
    // contents beyond the first show; the minimum of 24 characters keeps it from shrinking to a
    // short placeholder.
    picker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker_->setMinimumContentsLength(24);
    row->addWidget(picker_);
    // Without an explicit hide the spinner would appear together with the bar when the bar is
    // shown.
    spinner_->hide();
    row->addWidget(spinner_);
    row->addStretch(1);
    column->addWidget(bar);
    column->addWidget(horizontalDivider());

    // activated fires for user picks only, not for setCurrentIndex(), so refilling the picker
    // cannot choose a parent by itself. The placeholder's data is a null string, which arrives as
    // an empty id.
    connect(picker_, &QComboBox::activated, this,
            [this](int index) { emit parentChosen(picker_->itemData(index).toString()); });
    setChoices({}, QString());
}

void ParentPickerBar::setChoices(const QStringList& parents, const QString& chosen) {
    QList<QPair<QString, QString>> labelled;
    for (const QString& id : parents) labelled.append({id, id});
    setLabelledChoices(labelled, chosen);
}

void ParentPickerBar::setLabelledChoices(const QList<QPair<QString, QString>>& labelledParents, const QString& chosen) {
    // Clearing and refilling moves the current index several times; blocking the signals hides
    // these passing states from anyone listening to the picker.
    const QSignalBlocker blocker(picker_);
    picker_->clear();
    picker_->addItem(placeholder_, QString());
    int chosenIndex = 0;
    for (const auto& [label, id] : labelledParents) {
        picker_->addItem(label, id);
        if (id == chosen) chosenIndex = picker_->count() - 1;
    }
    // Index 0 is the placeholder, so 0 also means that the chosen id was not found. With a and b
    // on offer and c chosen, the entries are placeholder, a, b, c and the index becomes 3. Without
    // this the picker would show the placeholder while the view model still has a parent chosen.
    if (!chosen.isEmpty() && chosenIndex == 0) {
        picker_->addItem(chosen, chosen);
        chosenIndex = picker_->count() - 1;
    }
    picker_->setCurrentIndex(chosenIndex);
}

void ParentPickerBar::setLoading(bool loading) {
    picker_->setVisible(!loading);
    spinner_->setVisible(loading);
}

// ---------------------------------------------------------------------------------------------
// ParentPickerWiring

ParentPickerWiring::ParentPickerWiring(AppViewModel& app, ListScreenFrame& frame, ParentPickerBar* bar,
                                       ParentPickerSource source, ParentPlaceholder placeholder,
                                       ParentPickerOptions options)
    : QObject(bar),
      app_(app),
      frame_(frame),
      bar_(bar),
      source_(std::move(source)),
      placeholder_(std::move(placeholder)),
      options_(std::move(options)) {
    // A parent widget means the bar is already in a layout; adding it to the header then would
    // take it out of there.
    if (!bar_->parentWidget()) frame_.addHeaderWidget(bar_);
    connect(bar_, &ParentPickerBar::parentChosen, this, [this](const QString& id) { source_.choose(id); });
    connect(source_.choices, &ParentChoices::choicesChanged, this, &ParentPickerWiring::choicesChanged);
    connect(source_.choices, &ParentChoices::isLoadingChanged, this, &ParentPickerWiring::loadingChanged);
    connect(source_.choices, &ParentChoices::chosenChanged, this, &ParentPickerWiring::chosenChanged);
    offerProfileManagement(app_, frame_);
    frame_.setOnRefresh([this] { reload(); });
    // The screen's own handler goes first, so that it can close what belongs to the old context
    // before new parents start to load.
    onSelectedContextChanged(
        app_, this,
        [this] {
            if (options_.onContextChange) options_.onContextChange();
            loadParents();
        },
        options_.scope);
    // The signals report only later changes, so the present state is shown by hand here. The load
    // comes last, when the handlers that follow it are connected and the first display is done.
    choicesChanged();
    loadingChanged();
    refreshPlaceholder();
    loadParents();
}

// Also the way the picker learns of a new choice: its current entry is set only by refilling it.
void ParentPickerWiring::choicesChanged() { bar_->setLabelledChoices(source_.choices->choices(), source_.chosen()); }

void ParentPickerWiring::loadingChanged() {
    const bool loading = source_.choices->isLoading();
    bar_->setLoading(loading);
    frame_.setRefreshBlocked(loading);
}

void ParentPickerWiring::chosenChanged() {
    // The refill makes the picker follow a parent chosen in code as well as one picked by the
    // user.
    choicesChanged();
    refreshPlaceholder();
    // With no parent there are no rows to load; the placeholder set just above stays, and the
    // inspector is left as it was.
    if (source_.chosen().isEmpty()) return;
    frame_.setShowInspector(true);
    source_.loadChosen();
}

// Passes no follow-up step, unlike reload(): rows load from here only if the chosen parent
// changes.
void ParentPickerWiring::loadParents() { loadSelectedContext(app_, *source_.list, {}, options_.scope); }

void ParentPickerWiring::reload() {
    // The parents may finish loading after the bar, and this object with it, has been deleted. The
    // guarded pointer is null by then and the follow-up step is skipped.
    QPointer<ParentPickerWiring> self(this);
    loadSelectedContext(
        app_, *source_.list,
        [self] {
            if (self) self->source_.refreshChildren();
        },
        options_.scope);
}

void ParentPickerWiring::refreshPlaceholder() {
    if (source_.chosen().isEmpty()) {
        frame_.showCustomPlaceholder(placeholder_.symbol, placeholder_.title, placeholder_.description);
    } else {
        frame_.clearCustomPlaceholder();
    }
}

// ---------------------------------------------------------------------------------------------
// PageBar

PageBar::PageBar(QWidget* parent)
    : QWidget(parent),
      previous_(iconButton(QStringLiteral("chevron.left"), QStringLiteral("Previous page"))),
      label_(new QLabel),
      next_(iconButton(QStringLiteral("chevron.right"), QStringLiteral("Next page"))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(horizontalDivider());
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 6, 8, 6);
    previous_->setObjectName(QStringLiteral("previousPageButton"));
    label_->setFont(captionFont());
    setSecondaryText(label_);
    label_->setMinimumWidth(60);
    label_->setAlignment(Qt::AlignCenter);
    next_->setObjectName(QStringLiteral("nextPageButton"));
    row->addWidget(previous_);
    row->addWidget(label_);
    row->addWidget(next_);
    row->addStretch(1);
    column->addLayout(row);

    connect(previous_, &QToolButton::clicked, this, &PageBar::previousRequested);
    connect(next_, &QToolButton::clicked, this, &PageBar::nextRequested);
    // With nothing bound, refresh() sees page 1 and no next page, so the bar starts out hidden.
    refresh();
}

void PageBar::bind(const TokenPager& pager, const ListViewModelBase& list) {
    // Only the addresses are kept, and refresh() reads through them, so the pager and the list
    // must outlive their use by the bar.
    pager_ = &pager;
    list_ = &list;
    connect(&pager, &TokenPager::pagesChanged, this, &PageBar::refresh);
    connect(&list, &ListViewModelBase::isLoadingChanged, this, &PageBar::refresh);
    // Shows the pager's present page at once, since the signals connected above tell only of later
    // changes.
    refresh();
}

void PageBar::refresh() {
    const int page = pager_ ? pager_->currentPage() : 1;
    const bool hasNext = pager_ && pager_->hasNextPage();
    const bool loading = list_ && list_->isLoading();
    // A last page has no next one but must keep the bar for the way back. On page 3 of 3 the bar
    // shows with only the back button enabled; on page 1 with more to come, only the forward
    // button is. While a page loads both are disabled, so a second click cannot ask for another
    // step.
    setVisible(hasNext || page > 1);
    label_->setText(QStringLiteral("Page ") + QString::number(page));
    previous_->setEnabled(page >= 2 && !loading);
    next_->setEnabled(hasNext && !loading);
}

}  // namespace pelko

#include "moc_ParentPager.cpp"
