// The recording fakes: call lists, pending answers, hand-delivered results.
#include "services/fake_services.h"

namespace quill::services {

namespace {

// Records service calls as text lines and lets a test play the platform's part. Requests that take
// a callback store it in a queue for their kind, and the matching Complete method takes out the
// oldest one and runs it at once, without waiting for Pump. The video fake keeps a single listener
// instead, which the Send methods call directly. MakeFakeServices builds the whole set and hands
// back both the owning bundle and plain pointers for the test to drive it with.
const char* SourceName(DataSource source) {
    return source == DataSource::ReadCacheOrNetwork ? "ReadCacheOrNetwork" : "ReadNetworkOnly";
}

const char* StrategyName(ConflictStrategy strategy) {
    switch (strategy) {
        case ConflictStrategy::UseLongestPlaytime:
            return "UseLongestPlaytime";
        case ConflictStrategy::UseLastKnownGood:
            return "UseLastKnownGood";
        case ConflictStrategy::UseMostRecentlySaved:
            return "UseMostRecentlySaved";
    }
    // Reached only by a value outside the enum, since each enumerator returns from the switch.
    return "?";
}

// Goes through the analytics parameter formatting, so a progress of 100 is listed as "100" rather
// than the "100.000000" std::to_string would give.
std::string Number(double value) {
    return ParamText(ParamValue(value));
}

// Takes the oldest entry out before calling it, so the answer may start new requests.
template <typename Callback, typename... Args>
bool AnswerOldest(std::deque<Callback>& queue, Args&&... args) {
    // False tells the test that nothing was waiting. An entry whose callback is empty still counts
    // as answered: it is removed and the result is true.
    if (queue.empty()) return false;
    Callback callback = std::move(queue.front());
    queue.pop_front();
    if (callback) callback(std::forward<Args>(args)...);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- game services

void FakeGameServices::Activate(const GameServicesConfig& config) {
    calls.push_back(std::string("Activate saved_games=") + (config.saved_games ? "1" : "0") +
                    " debug_log=" + (config.debug_log ? "1" : "0"));
}

void FakeGameServices::Authenticate(AuthCallback done) {
    calls.emplace_back("Authenticate");
    auth_.push_back(std::move(done));
}

// Takes effect at once and leaves the queues alone, so requests made before the sign-out can still
// be answered afterwards.
void FakeGameServices::SignOut() {
    calls.emplace_back("SignOut");
    authenticated = false;
}

void FakeGameServices::OpenSavedGame(const std::string& slot, DataSource source,
                                     ConflictStrategy strategy, OpenCallback done) {
    calls.push_back("OpenSavedGame " + slot + " " + SourceName(source) + " " +
                    StrategyName(strategy));
    open_.push_back(std::move(done));
}

void FakeGameServices::ReadSavedGame(const SavedGame& game, ReadCallback done) {
    calls.push_back("ReadSavedGame " + game.name);
    read_.push_back(std::move(done));
}

void FakeGameServices::CommitUpdate(const SavedGame& game, const SavedGameUpdate& update,
                                    const std::vector<std::uint8_t>& data, CommitCallback done) {
    // Only the size of the data goes into the line, with a suffix when the description changes:
    // three bytes for slot "main" give "CommitUpdate main 3 bytes", or "CommitUpdate main 3 bytes
    // description".
    calls.push_back("CommitUpdate " + game.name + " " + std::to_string(data.size()) + " bytes" +
                    (update.change_description ? " description" : ""));
    // Stored when the request is made, so the data is listed even if CompleteCommit later answers
    // with a failure.
    committed.push_back(data);
    commit_.push_back(std::move(done));
}

void FakeGameServices::ReportProgress(const std::string& achievement_id, double progress,
                                      ReportCallback done) {
    calls.push_back("ReportProgress " + achievement_id + " " + Number(progress));
    // Shares its queue with increments and scores. After a ReportProgress and then a ReportScore,
    // the first CompleteReport answers the progress and the second the score.
    report_.push_back(std::move(done));
}

void FakeGameServices::IncrementAchievement(const std::string& achievement_id, int steps,
                                            ReportCallback done) {
    calls.push_back("IncrementAchievement " + achievement_id + " " + std::to_string(steps));
    report_.push_back(std::move(done));
}

void FakeGameServices::ReportScore(const std::string& leaderboard_id, std::int64_t score,
                                   ReportCallback done) {
    calls.push_back("ReportScore " + leaderboard_id + " " + std::to_string(score));
    report_.push_back(std::move(done));
}

bool FakeGameServices::CompleteAuthenticate(bool success, const std::string& status) {
    // Checked before the flag is touched, so a call with no pending request leaves the sign-in
    // state as it was.
    if (auth_.empty()) return false;
    // Set before the callback runs, so code inside it already sees the new state from
    // IsAuthenticated. A failed answer also clears an earlier sign-in.
    authenticated = success;
    return AnswerOldest(auth_, success, status);
}

bool FakeGameServices::CompleteOpen(RequestStatus status, const SavedGame& game) {
    return AnswerOldest(open_, status, game);
}

bool FakeGameServices::CompleteRead(RequestStatus status, const std::vector<std::uint8_t>& data) {
    return AnswerOldest(read_, status, data);
}

bool FakeGameServices::CompleteCommit(RequestStatus status, const SavedGame& game) {
    return AnswerOldest(commit_, status, game);
}

bool FakeGameServices::CompleteReport(bool success) {
    return AnswerOldest(report_, success);
}

// ---------------------------------------------------------------- analytics, attribution

void FakeAnalytics::Initialize(const std::string& app_id, std::function<void()> done) {
    calls.push_back("Initialize " + app_id);
    init_.push_back(std::move(done));
}

// Events are recorded whether or not initialisation has completed, so a test can notice one that
// was logged too early. The call line holds only the name; parameters and value are kept in the
// events list.
void FakeAnalytics::LogEvent(const std::string& name, const Parameters& parameters,
                             std::optional<double> value) {
    calls.push_back("LogEvent " + name);
    events.push_back({name, parameters, value});
}

bool FakeAnalytics::CompleteInitialize() {
    // Without a pending request the service must stay uninitialised, hence the check ahead of the
    // flag. The flag is then set before the callback, which may log events or ask IsInitialized.
    if (init_.empty()) return false;
    initialized = true;
    return AnswerOldest(init_);
}

void FakeAttribution::Start(const std::string& app_token, AttributionEnvironment environment) {
    calls.push_back("Start " + app_token + " " +
                    (environment == AttributionEnvironment::Production ? "Production" : "Sandbox"));
}

void FakeAttribution::TrackEvent(const AttributionEvent& event) {
    calls.push_back("TrackEvent " + event.token);
    events.push_back(event);
}

// ---------------------------------------------------------------- video ads

void FakeVideoAds::SetListener(VideoAdsListener listener) {
    calls.emplace_back("SetListener");
    listener_ = std::move(listener);
}

// Sends no notice by itself; placements become ready when the test calls SendReady.
void FakeVideoAds::Initialize(const std::string& game_id, bool test_mode) {
    calls.push_back("Initialize " + game_id + (test_mode ? " true" : " false"));
}

// Neither checks readiness nor uses it up: the placement stays in the ready set, and the start and
// finish notices come only from the test.
void FakeVideoAds::Show(const std::string& placement) {
    calls.push_back("Show " + placement);
}

void FakeVideoAds::SendReady(const std::string& placement) {
    // Inserted before the notice, so a listener that asks IsReady from inside on_ready gets true.
    ready.insert(placement);
    if (listener_.on_ready) listener_.on_ready(placement);
}

void FakeVideoAds::SendStart(const std::string& placement) {
    if (listener_.on_start) listener_.on_start(placement);
}

void FakeVideoAds::SendFinish(const std::string& placement, ShowResult result) {
    if (listener_.on_finish) listener_.on_finish(placement, result);
}

void FakeVideoAds::SendError(const std::string& message) {
    if (listener_.on_error) listener_.on_error(message);
}

// ---------------------------------------------------------------- notifications

void FakeNotifications::RegisterChannel(const NotificationChannel& channel) {
    calls.push_back("RegisterChannel " + channel.id);
    channels.push_back(channel);
}

int FakeNotifications::ScheduleRepeating(const RepeatingReminder& reminder) {
    calls.push_back("ScheduleRepeating " + reminder.channel_id);
    scheduled.push_back(reminder);
    // Ids count up from 1, which keeps them apart from the 0 that means nothing was scheduled.
    // CancelAll does not restart the count: schedule, cancel, schedule returns 1 and then 2.
    return next_id_++;
}

void FakeNotifications::CancelAll() {
    calls.emplace_back("CancelAll");
    // Registered channels stay listed; only the reminders go.
    scheduled.clear();
}

FakeServices MakeFakeServices(ServiceConfig config) {
    FakeServices fakes;
    auto game = std::make_unique<FakeGameServices>();
    auto analytics = std::make_unique<FakeAnalytics>();
    auto attribution = std::make_unique<FakeAttribution>();
    auto video = std::make_unique<FakeVideoAds>();
    auto notifications = std::make_unique<FakeNotifications>();
    // The plain pointers have to be taken before the moves below, which leave the local owners
    // null. Moving a unique_ptr does not move the object it owns, so these addresses remain right
    // as the bundle is passed on.
    fakes.game_services = game.get();
    fakes.analytics = analytics.get();
    fakes.attribution = attribution.get();
    fakes.video_ads = video.get();
    fakes.notifications = notifications.get();
    fakes.services.game_services = std::move(game);
    fakes.services.analytics = std::move(analytics);
    fakes.services.attribution = std::move(attribution);
    fakes.services.video_ads = std::move(video);
    fakes.services.notifications = std::move(notifications);
    fakes.services.config = std::move(config);
    return fakes;
}

}  // namespace quill::services
