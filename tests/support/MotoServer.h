#pragma once
// The moto AWS emulator the integration tests talk to over real HTTP.
//
// Under ctest one server serves the whole run: a fixture starts it and writes "PID URL" into the
// state file (PELKO_MOTO_STATE_FILE). Run directly, the integration binary starts a moto_server of
// its own on a free 127.0.0.1 port and stops it when the process exits.

#include <string>
#include <string_view>

namespace pelko::test {

// The base URL of a moto server that answers ("http://127.0.0.1:PORT"). Throws std::runtime_error
// with a clear text when none can be had (moto_server missing from PATH, or it never answered).
// Thread-safe; the first call may take a few seconds.
std::string motoUrl();

// True when `baseUrl` answers moto's own API page.
bool motoAnswers(const std::string& baseUrl);

// A name no other test of this run (nor of an earlier run against the same server) uses:
// "<prefix>-<pid>-<counter>-<random>", lower case, at most 63 characters (valid for S3 buckets,
// DynamoDB tables, log groups, IAM users, queues).
std::string uniqueName(std::string_view prefix);

}  // namespace pelko::test
