#pragma once
// The text of one DB log file: the file name as title (middle-elided), "Copy" (which reads
// "Copied" for 1.5 s) while there is text, and "Close" (Escape). Below: "Downloading log file..."
// while it downloads, nothing after a failed download, "Log file is empty." for an empty file, or
// the text in a plain-text view that scrolls both ways. A file cut at the download limit says so
// above the text.
//
// The text goes into a BoundedTextView: a step of at most kViewCharsPerStep characters per turn of
// the event loop, lines over kDisplayLineLength shown as several (one line of a slow-query or audit
// log can hold megabytes), so the window stays responsive while tens of megabytes arrive. "Copy"
// gives the file as downloaded.

#include "Pelko/viewmodels/rds/RDSViewModel.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace pelko {

class BoundedTextView;
class CopyButton;
class LoadingView;

class RDSLogContentSheet : public QDialog {
    Q_OBJECT
public:
    explicit RDSLogContentSheet(RDSViewModel* viewModel, QWidget* parent = nullptr);

    // failed: the download's failure, in the sheet.
    enum class Page { loading, nothing, empty, text, failed };
    Page page() const;
    QString title() const;
    CopyButton* copyButton() const { return copy_; }
    QPushButton* closeButton() const { return close_; }
    BoundedTextView* textView() const { return text_; }
    QLabel* truncationNote() const { return truncated_; }
    QLabel* failureText() const { return failed_; }

    // Shows `text` from the start, the first step at once and the rest step by step.
    void showText(const QString& text);
    // Appends the next step of the text being shown; false when all of it is in the view.
    bool appendNextStep();
    bool isAppending() const;

private:
    void refresh();

    QPointer<RDSViewModel> vm_;
    QLabel* title_;
    CopyButton* copy_;
    QPushButton* close_;
    QStackedWidget* pages_;
    LoadingView* loading_;
    QLabel* empty_;
    QWidget* textPage_;
    QLabel* truncated_;
    BoundedTextView* text_;
    QLabel* failed_;
    const QChar* shownData_ = nullptr;
};

}  // namespace pelko
