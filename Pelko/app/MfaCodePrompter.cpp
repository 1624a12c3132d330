#include "Pelko/app/MfaCodePrompter.h"

#include "Pelko/views/profiles/MfaCodeSheet.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace pelko {

namespace {

// The prompter whose prompt is installed: a newer one replaces it, and an older one going away
// leaves the newer one's in place.
std::mutex& installedMutex() {
    static std::mutex m;
    return m;
}
const void* installedOwner = nullptr;

}  // namespace

// One ask: answered once, by the sheet or by the prompter going away.
struct MfaCodePrompter::Ask {
    std::mutex mutex;
    std::condition_variable answeredChanged;
    bool answered = false;
    std::optional<std::string> code;

    void answer(std::optional<std::string> value) {
        {
            std::lock_guard lock(mutex);
            if (answered) return;
            answered = true;
            code = std::move(value);
        }
        answeredChanged.notify_all();
    }
    std::optional<std::string> wait() {
        std::unique_lock lock(mutex);
        answeredChanged.wait(lock, [this] { return answered; });
        return code;
    }
};

// What the installed prompt holds: it may be called after the prompter is gone.
struct MfaCodePrompter::State {
    std::mutex mutex;
    MfaCodePrompter* prompter = nullptr;  // null once the prompter is going away
    std::vector<std::weak_ptr<Ask>> open;
};

MfaCodePrompter::MfaCodePrompter(std::function<QWidget*()> parentWindow, QObject* parent)
    : QObject(parent), parentWindow_(std::move(parentWindow)), state_(std::make_shared<State>()) {
    state_->prompter = this;
    std::lock_guard lock(installedMutex());
    installedOwner = state_.get();
    aws::ProfileCredentialsProvider::setMfaCodePrompt(
        [state = state_](const aws::MfaCodeRequest& request) { return askThrough(state, request); });
}

MfaCodePrompter::~MfaCodePrompter() {
    {
        std::lock_guard lock(installedMutex());
        if (installedOwner == state_.get()) {
            installedOwner = nullptr;
            aws::ProfileCredentialsProvider::setMfaCodePrompt(nullptr);
        }
    }
    std::vector<std::weak_ptr<Ask>> open;
    {
        std::lock_guard lock(state_->mutex);
        state_->prompter = nullptr;
        open = std::move(state_->open);
    }
    for (const auto& weak : open) {
        if (auto ask = weak.lock()) ask->answer(std::nullopt);
    }
}

std::optional<std::string> MfaCodePrompter::ask(const aws::MfaCodeRequest& request) { return askThrough(state_, request); }

std::optional<std::string> MfaCodePrompter::askThrough(const std::shared_ptr<State>& state, const aws::MfaCodeRequest& request) {
    auto ask = std::make_shared<Ask>();
    bool onUiThread = false;
    {
        std::lock_guard lock(state->mutex);
        MfaCodePrompter* prompter = state->prompter;
        if (!prompter) return std::nullopt;
        std::erase_if(state->open, [](const std::weak_ptr<Ask>& weak) { return weak.expired(); });
        state->open.push_back(ask);
        onUiThread = QThread::currentThread() == prompter->thread();
        if (!onUiThread) {
            // Queued to the prompter: dropped if it is destroyed first, and then its destructor
            // answers the ask.
            QMetaObject::invokeMethod(
                prompter, [prompter, ask, request] { prompter->present(ask, request); }, Qt::QueuedConnection);
        }
    }
    if (onUiThread) {
        // Nothing else can destroy the prompter while this UI-thread ask runs but the loop below.
        MfaCodePrompter* prompter = state->prompter;
        QEventLoop loop;
        QPointer<MfaCodeSheet> sheet = prompter->present(ask, request);
        if (sheet) {
            connect(sheet, &QDialog::finished, &loop, &QEventLoop::quit);
            connect(sheet, &QObject::destroyed, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    return ask->wait();
}

MfaCodeSheet* MfaCodePrompter::present(const std::shared_ptr<Ask>& ask, const aws::MfaCodeRequest& request) {
    QWidget* parent = parentWindow_ ? parentWindow_() : nullptr;
    auto* sheet = new MfaCodeSheet(QString::fromStdString(request.profileName), QString::fromStdString(request.serialNumber),
                                   parent);
    connect(sheet, &MfaCodeSheet::codeEntered, sheet, [ask](const QString& code) { ask->answer(code.toStdString()); });
    connect(sheet, &MfaCodeSheet::declined, sheet, [ask] { ask->answer(std::nullopt); });
    // Closed with its window, or with the application: declined.
    connect(sheet, &QObject::destroyed, this, [ask] { ask->answer(std::nullopt); });
    sheet->open();
    emit sheetOpened(sheet);
    return sheet;
}

}  // namespace pelko

#include "moc_MfaCodePrompter.cpp"
