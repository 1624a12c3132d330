#pragma once
// The application's MFA code prompt: while it exists it is the credential layer's way of asking the
// user for an MFA code (ProfileCredentialsProvider::setMfaCodePrompt). Each ask shows an
// MfaCodeSheet over the window `parentWindow` names when asked (null = a dialog of its own). The
// thread that needs the code waits while the sheet is open on the UI thread; an ask made on the UI
// thread itself runs the sheet in a local event loop. When the prompter goes away, open sheets and
// waiting asks end as declined.

#include "Pelko/aws/ProfileCredentialsProvider.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace pelko {

class MfaCodeSheet;

class MfaCodePrompter : public QObject {
    Q_OBJECT
public:
    explicit MfaCodePrompter(std::function<QWidget*()> parentWindow, QObject* parent = nullptr);
    ~MfaCodePrompter() override;

    // The code the user entered, or none when the sheet was declined. Any thread.
    std::optional<std::string> ask(const aws::MfaCodeRequest& request);

signals:
    // On the UI thread, as each sheet opens.
    void sheetOpened(MfaCodeSheet* sheet);

private:
    struct State;
    struct Ask;
    static std::optional<std::string> askThrough(const std::shared_ptr<State>& state, const aws::MfaCodeRequest& request);
    MfaCodeSheet* present(const std::shared_ptr<Ask>& ask, const aws::MfaCodeRequest& request);

    std::function<QWidget*()> parentWindow_;
    std::shared_ptr<State> state_;
};

}  // namespace pelko
