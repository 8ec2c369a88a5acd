/*
 * Keeps a profile's class membership in the stored preferences and drains the history's outbox to
 * the class's server. A change to the history, a fresh join or an accepted batch leads to
 * sendSoon(), which arms a timer; the timer runs sendNext(), which posts one batch, and answered()
 * then takes accepted rows off or arms the timer again with a longer wait. A second timer polls
 * the link while a request is waiting, and callbacks run from there. The flag for a batch under
 * way and the send timer together keep a second batch from starting beside the first.
 */
#include "classroom/ClassSync.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <utility>
#include <vector>

#include "content/StoredKeys.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "progress/History.h"

namespace classroom {
namespace {

constexpr const char* sendTimer = "send";
constexpr const char* pollTimer = "poll";

bool succeeded(const Reply& reply) {
    return reply.status >= 200 && reply.status < 300;
}

// A 4xx other than too many requests: the same request would be refused again.
bool refused(const Reply& reply) {
    // 408 is let through along with 429: both then reach failed() in answered() and are retried
    // with the growing wait, without a message to the user.
    return reply.status >= 400 && reply.status < 500 && reply.status != 408 && reply.status != 429;
}

std::string withoutTrailingSlash(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

// The server's own words on a refusal, when its body says any.
std::string serverMessage(const Reply& reply) {
    // With exceptions turned off, a body that is not JSON parses to a discarded value, which fails
    // is_object() and so gives an empty message.
    const nlohmann::json body = nlohmann::json::parse(reply.body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string())
        return body["error"].get<std::string>();
    return {};
}

}  // namespace

ClassSync::ClassSync(engine::Runtime& runtime, ClassLink& link) : runtime_(runtime), link_(link) {}

ClassSync::~ClassSync() {
    // The timers' callbacks capture this, so none may be left to fire after destruction.
    runtime_.timers.cancelAll(this);
    if (Instance == this) Instance = nullptr;
}

// The token alone decides membership. A true answer also proves that prefs is not null, which the
// sending code relies on.
bool ClassSync::joined() const {
    return runtime_.prefs != nullptr && !runtime_.prefs->getString(storedKeys::classToken).empty();
}

std::string ClassSync::className() const {
    return runtime_.prefs != nullptr ? runtime_.prefs->getString(storedKeys::className) : "";
}

long long ClassSync::lastSent() const {
    if (runtime_.prefs == nullptr) return 0;
    const std::string text = runtime_.prefs->getString(storedKeys::classLastSent);
    char* end = nullptr;
    const long long seconds = std::strtoll(text.c_str(), &end, 10);
    // Text without leading digits, the empty string included, leaves end at the start and gives 0;
    // negative numbers give 0 too.
    return end != text.c_str() && seconds > 0 ? seconds : 0;
}

void ClassSync::join(const std::string& address, const std::string& code, const std::string& name,
                     std::function<void(const std::string& problem)> done) {
    const std::string server = withoutTrailingSlash(address);
    // The code and name come from outside and may hold invalid UTF-8, on which a plain dump()
    // throws; the replace handler below substitutes the bad bytes instead.
    const nlohmann::json body = {{"code", code}, {"name", name}};
    link_.post(
        {server + "/api/join", "",
         body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)},
        [this, server, code, done = std::move(done)](const Reply& reply) {
            if (!succeeded(reply)) {
                std::string problem = serverMessage(reply);
                if (problem.empty()) {
                    problem = reply.status == 0 ? "Sınıfın sunucusuna ulaşılamadı."
                                                : "Sınıf kodu kabul edilmedi.";
                }
                done(problem);
                return;
            }
            const nlohmann::json answer = nlohmann::json::parse(reply.body, nullptr, false);
            if (!answer.is_object() || !answer.contains("token") || !answer["token"].is_string() ||
                answer["token"].get<std::string>().empty() || runtime_.prefs == nullptr) {
                done("Sunucunun yanıtı anlaşılamadı.");
                return;
            }
            const std::string className =
                answer.contains("className") && answer["className"].is_string()
                    ? answer["className"].get<std::string>()
                    : "";
            // The token goes in last because joined() looks only at it: once it is there, the
            // server, code and class name that belong to it are already stored.
            runtime_.prefs->setString(storedKeys::classServer, server);
            runtime_.prefs->setString(storedKeys::classCode, code);
            runtime_.prefs->setString(storedKeys::className, className);
            runtime_.prefs->setString(storedKeys::classLastSent, "");
            runtime_.prefs->setString(storedKeys::classToken, answer["token"].get<std::string>());
            refusalTold_ = false;
            wait_ = 0;
            done("");
            sendSoon();
        });
    watchAnswers();
}

void ClassSync::joinAtStart(const std::string& address, const std::string& code,
                            const std::string& name) {
    if (runtime_.prefs == nullptr) return;
    // A lab's start script names the class at every start: a profile in it already stays.
    if (joined() &&
        runtime_.prefs->getString(storedKeys::classServer) == withoutTrailingSlash(address) &&
        runtime_.prefs->getString(storedKeys::classCode) == code)
        return;
    // On success join() has stored the class name before it calls back, so className() already
    // gives the new one here.
    join(address, code, name, [this](const std::string& problem) {
        runtime_.notify(problem.empty() ? "Sınıfa katıldın: " + className() + "."
                                        : "Sınıfa katılınamadı. " + problem);
    });
}

void ClassSync::leave() {
    if (runtime_.prefs == nullptr) return;
    runtime_.prefs->setString(storedKeys::classToken, "");
    runtime_.prefs->setString(storedKeys::classCode, "");
    runtime_.prefs->setString(storedKeys::className, "");
    runtime_.prefs->setString(storedKeys::classLastSent, "");
    // A retry still pending is dropped, and the wait goes back to 0 so that a later class does not
    // inherit it.
    runtime_.timers.cancel(this, sendTimer);
    wait_ = 0;
}

void ClassSync::serve(progress::History& history) {
    serve(history.sendsToClass, history.onChange);
    // Rows left in the outbox from before are sent now, without waiting for the next change.
    sendSoon();
}

void ClassSync::serve(std::function<bool()>& sendsToClass, std::function<void()>& onChange) {
    sendsToClass = [this] { return joined(); };
    onChange = [this] { sendSoon(); };
}

void ClassSync::sendSoon() {
    // A running timer may be a retry's wait, so new results do not cut it short; they go out with
    // the batch it starts.
    if (sending_ || runtime_.timers.running(this, sendTimer) || !joined()) return;
    sendIn(0);
}

void ClassSync::sendIn(float seconds) {
    runtime_.timers.cancel(this, sendTimer);
    runtime_.timers.start(this, sendTimer, runtime_.now, seconds, longestWait, [this] {
        // Cancelled before sending, since sendSoon() would take a timer still running for a
        // pending send and do nothing.
        runtime_.timers.cancel(this, sendTimer);
        sendNext();
    });
}

void ClassSync::watchAnswers() {
    if (runtime_.timers.running(this, pollTimer)) return;
    runtime_.timers.start(this, pollTimer, runtime_.now, answerPoll, answerPoll,
                          [this] { pollAnswers(); });
}

void ClassSync::pollAnswers() {
    link_.poll();
    // Asked only after poll(), because a callback run there may have posted a new request that
    // still needs this timer.
    if (!link_.waiting()) runtime_.timers.cancel(this, pollTimer);
}

void ClassSync::sendNext() {
    progress::History* history = progress::History::Instance;
    // A copy that only follows another's writes leaves the sending to that one, which can
    // take the accepted rows off.
    if (history == nullptr || !joined() || runtime_.prefs->followsAnotherCopy()) return;
    const std::vector<progress::classOutbox::Row> rows = history->outbox(batchSize);
    if (rows.empty()) return;
    nlohmann::json results = nlohmann::json::array();
    std::vector<std::string> ids;
    for (const progress::classOutbox::Row& row : rows) {
        // Parsing also rejects invalid UTF-8, so the plain dump() of the whole batch below cannot
        // throw on a row's text.
        nlohmann::json body = nlohmann::json::parse(row.body, nullptr, false);
        if (body.is_discarded()) continue;
        results.push_back(std::move(body));
        ids.push_back(row.id);
    }
    // Rows that cannot be read as JSON could never be accepted; they stay, unsent.
    if (ids.empty()) return;
    const nlohmann::json body = {{"results", results}};
    sending_ = true;
    link_.post({runtime_.prefs->getString(storedKeys::classServer) + "/api/results",
                runtime_.prefs->getString(storedKeys::classToken), body.dump()},
               [this, ids](const Reply& reply) { answered(ids, reply); });
    watchAnswers();
}

void ClassSync::answered(const std::vector<std::string>& ids, const Reply& reply) {
    // Cleared before any return, or sendSoon() would stay blocked for good.
    sending_ = false;
    // Looked up again, as the history in use or the membership may have changed while the request
    // was out.
    progress::History* history = progress::History::Instance;
    if (history == nullptr || !joined()) return;
    if (refused(reply)) {
        // The same batch would be refused again: said once, and tried again only after the
        // longest wait, in case the server changes its mind.
        if (!std::exchange(refusalTold_, true)) {
            const std::string message = serverMessage(reply);
            runtime_.notify(reply.status == 401 || reply.status == 403
                                ? "Sınıfın sunucusu bu cihazı tanımadı; sınıfa yeniden katıl."
                                : "Sınıfın sunucusu sonuçları kabul etmedi" +
                                      (message.empty() ? std::string(".") : ": " + message));
        }
        wait_ = longestWait;
        sendIn(wait_);
        return;
    }
    // Anything but a 2xx leaves a null value, so no id is accepted and the answer counts as a
    // failure.
    const nlohmann::json answer =
        succeeded(reply) ? nlohmann::json::parse(reply.body, nullptr, false) : nlohmann::json();
    std::vector<std::string> accepted;
    if (answer.is_object() && answer.contains("accepted") && answer["accepted"].is_array()) {
        for (const nlohmann::json& id : answer["accepted"]) {
            // Only the rows of this batch are taken off.
            if (id.is_string() &&
                std::find(ids.begin(), ids.end(), id.get<std::string>()) != ids.end())
                accepted.push_back(id.get<std::string>());
        }
    }
    // One accepted row is enough for progress: if 30 of 50 are named, those 30 go and the other 20
    // are sent again at once. If the removal fails, the same rows are posted again later, so the
    // server can receive an id twice.
    if (accepted.empty() || !history->removeFromOutbox(accepted)) {
        failed();
        return;
    }
    wait_ = 0;
    refusalTold_ = false;
    runtime_.prefs->setString(storedKeys::classLastSent,
                              std::to_string(static_cast<long long>(std::time(nullptr))));
    sendSoon();
}

void ClassSync::failed() {
    // Successive failures wait 1, 2, 4 and so on to 256 seconds, then 300, as 512 is over the
    // limit. After a refusal the wait is already 300 and stays there.
    wait_ = wait_ == 0 ? firstWait : std::min(wait_ * 2, longestWait);
    sendIn(wait_);
}

}  // namespace classroom
