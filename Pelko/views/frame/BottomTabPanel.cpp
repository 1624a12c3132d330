/*
 * Keeps three parallel lists in step by tab index: the picker's segments, the pages of the stacked
 * widget and the entries of tabs_. The picker holds the current tab, and a change of its index
 * turns the page and is then announced. Counts are written into the picker's titles, while tabs_
 * keeps the bare ones.
 */
#include "Pelko/views/frame/BottomTabPanel.h"

#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/FieldNames.h"
#include "Pelko/views/frame/SegmentedControl.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QStringList>
#include <QVBoxLayout>

namespace pelko {

BottomTabPanel::BottomTabPanel(QWidget* parent)
    : QWidget(parent), picker_(new SegmentedControl), header_(new QHBoxLayout), headerDivider_(horizontalDivider()), pages_(new QStackedWidget) {
    setObjectName(QStringLiteral("bottomTabPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_->setContentsMargins(8, 6, 8, 6);
    header_->setSpacing(8);
    picker_->setAccessibleName(QString());
    picker_->setPicksPages(true);
    header_->addWidget(picker_);
    header_->addStretch(1);
    column->addLayout(header_);
    // Hidden explicitly, so that showing the panel does not bring the line up with it.
    headerDivider_->hide();
    column->addWidget(headerDivider_);
    column->addWidget(pages_, 1);

    connect(picker_, &SegmentedControl::currentIndexChanged, this, [this](int tab) {
        // An index without a tab, such as -1, neither turns the page nor is announced.
        if (tab < 0 || tab >= count()) return;
        pages_->setCurrentIndex(tab);
        emit currentTabChanged(tab);
    });
    connect(picker_, &SegmentedControl::activated, this, &BottomTabPanel::tabChosen);
    keepFieldsNamed(this);
}

int BottomTabPanel::addTab(const QString& title, QWidget* content, QWidget* bar) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (bar) {
        column->addWidget(bar);
        column->addWidget(horizontalDivider());
    }
    // The tab's table or text reads as the tab ("Inbound Rules"), its fields by their labels.
    nameUnnamedViews(content, title);
    auto* stack = new ContentStack(content);
    column->addWidget(stack, 1);
    pages_->addWidget(page);
    // The page and its entry stand before the picker gets the new title, so an index it reports
    // while taking its titles already finds both.
    tabs_.push_back({title, stack});

    // Read back from the picker, not from tabs_, so counts already shown on earlier tabs survive.
    QStringList titles = picker_->titles();
    titles << title;
    picker_->setTitles(titles);
    return count() - 1;
}

// Builds on the stored title, so counts never pile up: 3, then 5, gives "Rules (5)". Zero shows as
// "(0)"; nullopt brings back the bare title.
void BottomTabPanel::setCount(int tab, std::optional<qsizetype> count) {
    if (tab < 0 || tab >= this->count()) return;
    const QString& title = tabs_[static_cast<size_t>(tab)].title;
    picker_->setTitle(tab, count ? title + QStringLiteral(" (") + QString::number(*count) + QLatin1Char(')') : title);
}

QString BottomTabPanel::tabText(int tab) const {
    return picker_->title(tab);
}

ContentStack* BottomTabPanel::stack(int tab) const {
    return tab >= 0 && tab < count() ? tabs_[static_cast<size_t>(tab)].stack : nullptr;
}

void BottomTabPanel::setState(int tab, const ContentStack::State& state) {
    if (ContentStack* s = stack(tab)) s->showState(state);
}

// Reaches only the tabs added so far.
void BottomTabPanel::setLoadingText(const QString& text) {
    for (const Tab& tab : tabs_) tab.stack->setLoadingText(text);
}

void BottomTabPanel::setEmptyState(int tab, const QString& symbol, const QString& title, const QString& description) {
    if (ContentStack* s = stack(tab)) s->setEmptyState(symbol, title, description);
}

int BottomTabPanel::currentTab() const {
    return picker_->currentIndex();
}

void BottomTabPanel::setCurrentTab(int tab) {
    picker_->setCurrentIndex(tab);
}

void BottomTabPanel::addHeaderWidget(QWidget* widget, HeaderSide side) {
    if (side == HeaderSide::trailing) {
        header_->addWidget(widget);
    } else {
        // The picker's index grows with each insertion, so A, then B, stand as A, B, picker.
        header_->insertWidget(header_->indexOf(picker_), widget);
    }
}

void BottomTabPanel::setHeaderDivider(bool shown) {
    headerDivider_->setVisible(shown);
}

bool BottomTabPanel::hasHeaderDivider() const {
    // Asks for the line's own hidden flag, since isVisible() would be false while the panel itself
    // is not shown.
    return !headerDivider_->isHidden();
}

}  // namespace pelko

#include "moc_BottomTabPanel.cpp"
