/*
 * Shows one log text held by the view model, with a stack of pages for the states of its download.
 * Signals for the content and for the file name both lead to refresh, which reads everything anew
 * and picks the page, so no state is carried from one signal to the next except shownData_. The
 * text itself goes on to the BoundedTextView, which takes it in steps.
 */
#include "Pelko/views/rds/RDSLogContentSheet.h"

#include "Pelko/views/frame/BoundedText.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/FormSheet.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace pelko {

RDSLogContentSheet::RDSLogContentSheet(RDSViewModel* viewModel, QWidget* parent)
    : QDialog(parent),
      vm_(viewModel),
      title_(new QLabel),
      copy_(new CopyButton(QStringLiteral("Log"))),
      close_(new QPushButton(QStringLiteral("Close"))),
      pages_(new QStackedWidget),
      loading_(new LoadingView(QStringLiteral("Downloading log file..."))),
      empty_(new QLabel(QStringLiteral("Log file is empty."))),
      textPage_(new QWidget),
      truncated_(new QLabel(QStringLiteral("Only the first 50 MB of this log file were loaded."))),
      text_(new BoundedTextView),
      failed_(plainLabel()) {
    setObjectName(QStringLiteral("rdsLogContentSheet"));
    // The dialog deletes itself when closed, so whoever keeps a pointer to it needs a guarded one,
    // as RDSListView does with its QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(700, 500);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    title_->setTextFormat(Qt::PlainText);
    QHBoxLayout* header = addSheetHeader(column, title_);
    copy_->setObjectName(QStringLiteral("copyLogButton"));
    copy_->setLabels(QStringLiteral("Copy"), QStringLiteral("Copied"));
    // Runs when a copy is made and reads the view model, not the text view, which may still be
    // filling and shows overlong lines split. With no view model or no content it gives an empty
    // string.
    copy_->setValueProvider([this] {
        const auto& content = vm_ ? vm_->logContent().value() : std::nullopt;
        return content ? content->text : QString();
    });
    header->addWidget(copy_);
    close_->setObjectName(QStringLiteral("closeButton"));
    // Push buttons in a QDialog are auto-default, so without this Enter could press Close.
    close_->setAutoDefault(false);
    header->addWidget(close_);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    empty_->setAlignment(Qt::AlignCenter);
    setSecondaryText(empty_);
    auto* textColumn = new QVBoxLayout(textPage_);
    textColumn->setContentsMargins(0, 0, 0, 0);
    truncated_->setObjectName(QStringLiteral("truncationNote"));
    truncated_->setContentsMargins(12, 6, 12, 6);
    setSecondaryText(truncated_);
    textColumn->addWidget(truncated_);
    text_->setObjectName(QStringLiteral("logText"));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(monospacedFont());
    textColumn->addWidget(text_, 1);
    // The pages must be added in the order of Page, because refresh and page() cast between the
    // enum and the index: loading 0, nothing 1 (the bare widget), empty 2, text 3, failed 4.
    pages_->addWidget(loading_);
    pages_->addWidget(new QWidget);
    pages_->addWidget(empty_);
    pages_->addWidget(textPage_);
    failed_->setObjectName(QStringLiteral("logFailure"));
    failed_->setAlignment(Qt::AlignCenter);
    failed_->setWordWrap(true);
    failed_->setContentsMargins(24, 24, 24, 24);
    failed_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColor(failed_, systemColor(SystemColor::red));
    pages_->addWidget(failed_);
    column->addWidget(pages_, 1);

    if (vm_) {
        connect(&vm_->logContent(), &SideFetchBase::changed, this, &RDSLogContentSheet::refresh);
        connect(vm_, &RDSViewModel::selectedLogFileNameChanged, this, &RDSLogContentSheet::refresh);
    }
    // Shows the state the view model is already in, such as a download started before the sheet
    // was built.
    refresh();
}

RDSLogContentSheet::Page RDSLogContentSheet::page() const { return static_cast<Page>(pages_->currentIndex()); }

// The label may hold a shortened name, so the full one is read back from the tool tip, where
// refresh puts it.
QString RDSLogContentSheet::title() const { return title_->toolTip(); }

void RDSLogContentSheet::refresh() {
    const QString name = vm_ && vm_->selectedLogFileName() ? *vm_->selectedLogFileName() : QStringLiteral("Log File");
    title_->setToolTip(name);
    title_->setText(title_->fontMetrics().elidedText(name, Qt::ElideMiddle, 480));
    // The conditional yields a temporary optional, which the reference keeps alive to the end of
    // the method. Its QString shares its data with the view model's, so the address compared below
    // stays the same from one refresh to the next.
    const auto& content = vm_ ? vm_->logContent().value() : std::nullopt;
    const bool loading = vm_ && vm_->logContent().isLoading();
    copy_->setVisible(!loading && content && !content->text.isEmpty());
    const auto& failure = vm_ ? vm_->logContent().errorMessage() : std::nullopt;
    // The order of the cases matters. Loading comes first, so an earlier text is not shown during
    // a new download, and a failure counts only when there is no content.
    if (loading) {
        pages_->setCurrentIndex(static_cast<int>(Page::loading));
    } else if (!content && failure) {
        failed_->setText(*failure);
        pages_->setCurrentIndex(static_cast<int>(Page::failed));
    } else if (!content) {
        pages_->setCurrentIndex(static_cast<int>(Page::nothing));
    } else if (content->text.isEmpty()) {
        pages_->setCurrentIndex(static_cast<int>(Page::empty));
    } else {
        truncated_->setVisible(content->truncated);
        pages_->setCurrentIndex(static_cast<int>(Page::text));
        // The same text (shared, not copied) is not put into the view again.
        if (content->text.constData() != shownData_) {
            // Comparing addresses avoids comparing megabytes of text. Without the check, a refresh
            // for a mere name change would start filling the view from the beginning.
            shownData_ = content->text.constData();
            showText(content->text);
        }
    }
}

void RDSLogContentSheet::showText(const QString& text) { text_->showText(text); }

bool RDSLogContentSheet::appendNextStep() { return text_->appendNextStep(); }

bool RDSLogContentSheet::isAppending() const { return text_->isAppending(); }

}  // namespace pelko

#include "moc_RDSLogContentSheet.cpp"
