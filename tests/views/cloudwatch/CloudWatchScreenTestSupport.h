#pragma once
// The application state the CloudWatch screen tests build their screens on (support/ui/
// ScreenTestSupport.h) and the answers of the fake CloudWatch.

#include "support/ui/ScreenTestSupport.h"
#include "viewmodels/cloudwatch/CloudWatchTestSupport.h"

namespace pelko::test {

using CloudWatchApp = TestApp;

}  // namespace pelko::test
