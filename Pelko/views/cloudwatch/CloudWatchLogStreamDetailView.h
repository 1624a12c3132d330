#pragma once
// The read-only inspector of one log stream: its name, and its creation, last-event and
// last-ingestion times when known.

#include "Pelko/models/cloudwatch/CloudWatchLogStream.h"

#include "Pelko/views/frame/ResourceInspector.h"

#include <optional>

namespace pelko {

class CloudWatchLogStreamDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit CloudWatchLogStreamDetailView(QWidget* parent = nullptr);

    void setStream(const CloudWatchLogStream& stream);
    const std::optional<CloudWatchLogStream>& stream() const { return stream_; }

private:
    std::optional<CloudWatchLogStream> stream_;
};

}  // namespace pelko
