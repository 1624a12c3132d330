#pragma once
// Helpers of the shared-component tests: the row view model and the event-loop waits, which the
// view-model tests share.

#include "support/ui/EventLoopWaits.h"
#include "support/ui/RowViewModel.h"
