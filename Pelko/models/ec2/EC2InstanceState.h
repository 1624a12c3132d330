#pragma once
// The lifecycle state of an EC2 instance, in the order AWS documents them.

namespace pelko {

enum class EC2InstanceState { pending, running, shuttingDown, terminated, stopping, stopped, unknown };

}  // namespace pelko
