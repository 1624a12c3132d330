#pragma once
// The one object through which the Amplify screens talk to the Amplify API (rest-json): the apps of
// a region, an app's branches, a branch's build jobs, one job's steps, and starting and stopping a
// build. Lists follow nextToken to the end and keep the API's order.
//
// Blocking and thread-safe (see ServiceBase).

#include "Pelko/models/amplify/AmplifyApp.h"
#include "Pelko/models/amplify/AmplifyBranch.h"
#include "Pelko/models/amplify/AmplifyJob.h"
#include "Pelko/models/amplify/AmplifyJobStep.h"
#include "Pelko/services/ServiceBase.h"

#include <string>
#include <vector>

namespace pelko {

class AmplifyService : public RegionalService<AmplifyService> {
public:
    static constexpr const char* kDisplayName = "Amplify";

    AmplifyService();

    std::vector<AmplifyApp> listApps() const;
    std::vector<AmplifyBranch> listBranches(const std::string& appId) const;
    std::vector<AmplifyJob> listJobs(const std::string& appId, const std::string& branchName) const;
    // The steps of one job, in the API's order; none when the answer has no job or the job no steps.
    std::vector<AmplifyJobStep> getJob(const std::string& appId, const std::string& branchName,
                                       const std::string& jobId) const;
    // A new RELEASE build of the branch; the job AWS started. An answer without its job summary
    // fails with AmplifyUnexpectedResponse.
    AmplifyJob startJob(const std::string& appId, const std::string& branchName) const;
    // Stops the job; the job as AWS reports it. An answer without its job summary fails likewise.
    AmplifyJob stopJob(const std::string& appId, const std::string& branchName, const std::string& jobId) const;
};

// The errors of AmplifyService itself: an operation before any client was built ("Amplify service
// is not configured. Please select a profile and region.") and an answer without the job it should
// carry (AmplifyUnexpectedResponse). Errors of AWS and of the client layer reach callers unchanged.
using AmplifyServiceError = AmplifyService::Error;

// An answer without the job it should carry: an AmplifyServiceError of kind unexpectedResponse whose
// text names the service, "Received an unexpected response from the Amplify service.".
class AmplifyUnexpectedResponse : public AmplifyServiceError {
public:
    AmplifyUnexpectedResponse() : AmplifyServiceError(Kind::unexpectedResponse) {}
    const char* what() const noexcept override { return kText; }

    static constexpr const char* kText = "Received an unexpected response from the Amplify service.";
};

}  // namespace pelko
