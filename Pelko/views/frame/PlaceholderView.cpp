/*
 * Builds a fixed set of child widgets once; after that only texts, icon and visibility change, so
 * an empty symbol, description or button row takes no room. The setters keep each part in step
 * with its value, and showSearchResults runs them all and drops the buttons. Buttons have no list
 * of their own: the direct children of buttonRow_ are the record that addButton extends and
 * clearButtons empties. The symbol's name is stored so that its icon can be made again when the
 * palette changes.
 */
#include "Pelko/views/frame/PlaceholderView.h"

#include "Pelko/views/frame/IconView.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

PlaceholderView::PlaceholderView(QWidget* parent)
    : QWidget(parent),
      icon_(new IconView(QSize(44, 44))),
      title_(new QLabel),
      description_(new QLabel),
      buttonRow_(new QWidget),
      buttonLayout_(new QHBoxLayout(buttonRow_)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 20);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    outer->addLayout(column);
    outer->addStretch(1);

    QFont titleFont = title_->font();
    // pointSizeF() is -1 for a font sized in pixels; 10 then stands in, giving 14 points. A 13
    // point font becomes 18.2.
    titleFont.setPointSizeF((titleFont.pointSizeF() > 0 ? titleFont.pointSizeF() : 10.0) * 1.4);
    titleFont.setWeight(QFont::DemiBold);
    title_->setFont(titleFont);
    for (QLabel* label : {title_, description_}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    setSecondaryText(description_);
    title_->setObjectName(QStringLiteral("placeholderTitle"));
    description_->setObjectName(QStringLiteral("placeholderDescription"));

    buttonLayout_->setContentsMargins(0, 8, 0, 0);
    buttonLayout_->setSpacing(8);
    // Two stretches with nothing between them yet: addButton inserts between them, which keeps the
    // buttons centred.
    buttonLayout_->addStretch(1);
    buttonLayout_->addStretch(1);
    buttonRow_->hide();

    column->addWidget(icon_, 0, Qt::AlignHCenter);
    column->addWidget(title_);
    column->addWidget(description_);
    column->addWidget(buttonRow_);
    description_->hide();
    icon_->hide();
}

PlaceholderView::PlaceholderView(const QString& symbolName, const QString& title, const QString& description,
                                 QWidget* parent)
    : PlaceholderView(parent) {
    setSymbol(symbolName);
    setTitle(title);
    setDescription(description);
}

QString PlaceholderView::searchResultsTitle(const QString& searchText) {
    return QStringLiteral("No Results for \u201C%1\u201D").arg(searchText);
}

QString PlaceholderView::searchResultsDescription() {
    return QStringLiteral("Check the spelling or try a new search.");
}

void PlaceholderView::showSearchResults(const QString& searchText) {
    setSymbol(QStringLiteral("magnifyingglass"));
    setTitle(searchResultsTitle(searchText));
    setDescription(searchResultsDescription());
    clearButtons();
}

void PlaceholderView::setSymbol(const QString& symbolName) {
    symbolName_ = symbolName;
    icon_->setVisible(!symbolName.isEmpty());
    refreshIcon();
}

void PlaceholderView::refreshIcon() {
    if (symbolName_.isEmpty()) return;
    // The colour comes from the palette as it is now, so this has to run again after each palette
    // change (changeEvent).
    icon_->setIcon(pelkoIcon(symbolName_, secondaryTextColor(palette())));
}

void PlaceholderView::setTitle(const QString& title) {
    title_->setText(title);
    setAccessibleName(title);
}

void PlaceholderView::setDescription(const QString& description) {
    description_->setText(description);
    description_->setVisible(!description.isEmpty());
}

QString PlaceholderView::title() const {
    return title_->text();
}

QString PlaceholderView::description() const {
    return description_->text();
}

QPushButton* PlaceholderView::addButton(const QString& text, std::function<void()> action) {
    auto* button = new QPushButton(text);
    // Asked before the button joins the row; afterwards it would count itself and no button would
    // become the default.
    const bool first = buttons().isEmpty();
    button->setDefault(first);
    button->setAutoDefault(false);
    // Calling an empty std::function throws, so a button without an action just does nothing.
    connect(button, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action) action();
    });
    // Before the last stretch: the first button goes to index 1 of 2 items, the next to index 2 of
    // 3, so they stand in the order added.
    buttonLayout_->insertWidget(buttonLayout_->count() - 1, button);
    buttonRow_->show();
    return button;
}

void PlaceholderView::clearButtons() {
    for (QPushButton* button : buttons()) {
        // Later, not now: the button may be the one whose click got us here.
        button->hide();
        buttonLayout_->removeWidget(button);
        // Leaves buttonRow_ at once, so buttons() no longer finds it while its deletion is pending
        // and the next button added is the default again.
        button->setParent(nullptr);
        button->deleteLater();
    }
    buttonRow_->hide();
}

QList<QPushButton*> PlaceholderView::buttons() const {
    return buttonRow_->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void PlaceholderView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) refreshIcon();
    QWidget::changeEvent(event);
}

}  // namespace pelko

#include "moc_PlaceholderView.cpp"
