#pragma once
// A sheet that lets another screen pick one bucket of the selected account ("Select S3 Bucket").
// It loads the buckets once when it opens, with a service object of its own, offers a filter over
// their names and a single-selection list, and hands the chosen name to `onSelect` when "Select"
// (Return) is pressed; it closes itself after Select and Cancel alike.

#include "Pelko/views/frame/FormSheet.h"

#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QToolButton;

namespace pelko {

class AppViewModel;
class LoadingView;
class S3BucketChooser;

class BrowseS3BucketsSheet : public FormSheet {
    Q_OBJECT
public:
    BrowseS3BucketsSheet(AppViewModel& app, std::function<void(const QString& bucketName)> onSelect,
                         QWidget* parent = nullptr);

    S3BucketChooser* chooser() const { return chooser_; }
    QLineEdit* filterField() const { return filter_; }
    QToolButton* clearFilterButton() const { return clearFilter_; }
    QListWidget* list() const { return list_; }
    // What the main area shows: the spinner, the error, the list or the empty text.
    QWidget* shownArea() const;
    QLabel* errorLabel() const { return errorText_; }
    QLabel* emptyLabel() const { return emptyText_; }

private:
    void refresh();
    void select();

    std::function<void(const QString&)> onSelect_;
    S3BucketChooser* chooser_;
    QLineEdit* filter_;
    QToolButton* clearFilter_;
    QStackedWidget* area_;
    LoadingView* loading_;
    QWidget* errorArea_;
    QLabel* errorText_;
    QListWidget* list_;
    QLabel* emptyText_;
    QStringList shownNames_;
    bool filling_ = false;
};

}  // namespace pelko
