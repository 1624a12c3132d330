#include "Pelko/views/shell/ScreenPlaceholderView.h"

#include "Pelko/views/frame/IconView.h"
#include "Pelko/views/frame/Icons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

ScreenPlaceholderView::ScreenPlaceholderView(const QString& symbolName, const QString& title,
                                             const QString& description, QWidget* parent)
    : QWidget(parent), symbolName_(symbolName) {
    // Tinted with the palette when painted, so a new appearance needs no new icon.
    icon_ = new IconView(QSize(48, 48), this);
    icon_->setIcon(pelkoIcon(symbolName_));

    title_ = new QLabel(title, this);
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignHCenter);
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    title_->setFont(titleFont);

    description_ = new QLabel(description, this);
    description_->setTextFormat(Qt::PlainText);
    description_->setAlignment(Qt::AlignHCenter);
    description_->setWordWrap(true);
    description_->setForegroundRole(QPalette::PlaceholderText);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(icon_, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addWidget(title_);
    layout->addWidget(description_);
    layout->addStretch(1);
}

QString ScreenPlaceholderView::title() const { return title_->text(); }

QString ScreenPlaceholderView::description() const { return description_->text(); }

}  // namespace pelko

#include "moc_ScreenPlaceholderView.cpp"
