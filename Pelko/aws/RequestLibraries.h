#pragma once
// The libraries a process's first request needs (libcurl with the two dozen libraries it brings,
// and the digests that sign the request), opened ahead of that request: opening them costs some
// ten milliseconds that the user's first click would otherwise wait for. The application calls
// openRequestLibraries on a thread of its own once its first window shows.

namespace pelko::aws {

// Opens libcurl (with its global initialisation) and readies the digests, as the first request
// would; does nothing for what is open already. Thread-safe. Never throws: a library that cannot
// be opened is left for the first request to report, with the error it meets then.
void openRequestLibraries();

// Whether libcurl has been opened by this process, by openRequestLibraries or a request.
bool areRequestLibrariesOpen();

}  // namespace pelko::aws
