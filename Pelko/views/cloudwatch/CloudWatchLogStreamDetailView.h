#pragma once
// The read-only inspector of one log stream: its name, and its creation, last-event and
// last-ingestion times when known.

#include "Pelko/models/cloudwatch/CloudWatchLogStream.h"

#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace pelko {

class CloudWatchLogStreamDetailView : public QWidget {
    Q_OBJECT
public:
    explicit CloudWatchLogStreamDetailView(QWidget* parent = nullptr);

    void setStream(const CloudWatchLogStream& stream);
    const std::optional<CloudWatchLogStream>& stream() const { return stream_; }

private:
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    std::optional<CloudWatchLogStream> stream_;
};

}  // namespace pelko
