#pragma once
// The "Logs" tab of the DB instance screen: the selected instance's log files, newest first, with
// "Log File Name" (a link that opens the file), "Size" (decimal units) and "Last Written" ("-" when
// unknown). The screen loads the list on every selection; the tab shows what the view model holds.

#include "Pelko/models/rds/RDSLogFile.h"
#include "Pelko/views/frame/SubTable.h"

#include <QPointer>

#include <functional>

class QAbstractButton;

namespace pelko {

class RDSViewModel;
template <typename T>
class ListTableModel;

class RDSLogFilesTableView : public SubTable {
    Q_OBJECT
public:
    explicit RDSLogFilesTableView(RDSViewModel* viewModel, QWidget* parent = nullptr);

    // Called with a file's name when its link is clicked.
    void setOnOpen(std::function<void(const QString& logFileName)> onOpen) { onOpen_ = std::move(onOpen); }
    // Whether a row's name is drawn as a link (its press opens the file).
    bool hasLink(int row) const;
    ListTableModel<DBLogFile>* filesModel() const { return model_; }

private:
    RDSLogFilesTableView(ListTableModel<DBLogFile>* model, RDSViewModel* viewModel, QWidget* parent);
    void refresh();

    ListTableModel<DBLogFile>* model_;
    QPointer<RDSViewModel> vm_;
    std::function<void(const QString&)> onOpen_;
};

}  // namespace pelko
