/*
 * Turns one App record into an AmplifyApp by looking its members up by name; the fallback texts
 * repeat the struct's own defaults, so the two must change together.
 */
#include "Pelko/models/amplify/AmplifyApp.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

AmplifyApp AmplifyApp::fromApp(aws::JsonValue record) {
    AmplifyApp app;
    app.appId = aws::textOr(record, "appId", "unknown");
    app.appArn = aws::textOr(record, "appArn", "");
    app.name = aws::textOr(record, "name", "-");
    app.repository = aws::textOr(record, "repository", "-");
    app.defaultDomain = aws::textOr(record, "defaultDomain", "-");
    app.platform = aws::textOr(record, "platform", "-");
    app.description = aws::textOr(record, "description", "");
    // Times get no fallback text, so a missing date stays an empty optional.
    app.createTime = aws::optionalEpochTime(record, "createTime");
    app.updateTime = aws::optionalEpochTime(record, "updateTime");
    return app;
}

}  // namespace pelko
