// The do-nothing desktop services, for whatever the configuration leaves out.
#include "services/unconfigured_services.h"

#include "platform/platform.h"

namespace quill::services {

// Answers requests to unconfigured services from a later Pump() instead of inside the request.
// Each request stores its callback in a closure on the object's AnswerQueue. Deliver swaps the
// list out before running it, so a callback can make a new request without invalidating the loop.
void AnswerQueue::Deliver() {
    std::vector<std::function<void()>> now;
    now.swap(pending_);
    for (auto& answer : now) answer();
}

void UnconfiguredGameServices::Authenticate(AuthCallback done) {
    answers_.Push([done = std::move(done)] {
        if (done) done(false, "NotAuthenticated");
    });
}

void UnconfiguredGameServices::OpenSavedGame(const std::string& slot, DataSource, ConflictStrategy,
                                             OpenCallback done) {
    // The slot is copied because the caller's string may be gone by the time the answer runs.
    answers_.Push([done = std::move(done), slot] {
        if (done) done(RequestStatus::NotAuthenticated, SavedGame{slot, {}, 0});
    });
}

void UnconfiguredGameServices::ReadSavedGame(const SavedGame&, ReadCallback done) {
    answers_.Push([done = std::move(done)] {
        if (done) done(RequestStatus::NotAuthenticated, {});
    });
}

void UnconfiguredGameServices::CommitUpdate(const SavedGame& game, const SavedGameUpdate&,
                                            const std::vector<std::uint8_t>&, CommitCallback done) {
    // The caller gets its own game back unchanged, next to the failed status.
    answers_.Push([done = std::move(done), game] {
        if (done) done(RequestStatus::NotAuthenticated, game);
    });
}

void UnconfiguredGameServices::Fail(ReportCallback done) {
    answers_.Push([done = std::move(done)] {
        if (done) done(false);
    });
}

void UnconfiguredGameServices::ReportProgress(const std::string&, double, ReportCallback done) {
    Fail(std::move(done));
}
void UnconfiguredGameServices::IncrementAchievement(const std::string&, int, ReportCallback done) {
    Fail(std::move(done));
}
void UnconfiguredGameServices::ReportScore(const std::string&, std::int64_t, ReportCallback done) {
    Fail(std::move(done));
}

void UnconfiguredAnalytics::Initialize(const std::string&, std::function<void()> done) {
    // IsInitialized() stays false until this answer is delivered. The flag is set before the
    // callback runs, so code inside it already sees the service as initialized.
    answers_.Push([this, done = std::move(done)] {
        initialized_ = true;
        if (done) done();
    });
}

void UnconfiguredVideoAds::Show(const std::string& placement) {
    // The listener is looked up at delivery, so one replaced or emptied after Show() takes effect
    // for this notice.
    answers_.Push([this, placement] {
        if (listener_.on_finish) listener_.on_finish(placement, ShowResult::Failed);
    });
}

}  // namespace quill::services
