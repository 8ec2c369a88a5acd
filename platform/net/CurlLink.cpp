// The desktop's HTTP client: libcurl's easy interface, one blocking request per thread.

#ifndef __EMSCRIPTEN__

#include <curl/curl.h>

#include <chrono>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/net/HttpLink.h"

namespace net {
namespace {

// An answer is read up to this size; the server's answers are a few kilobytes.
constexpr size_t longestAnswer = 1 << 20;

size_t keepAnswer(char* data, size_t size, size_t count, void* answer) {
    auto& text = *static_cast<std::string*>(answer);
    const size_t bytes = size * count;
    if (text.size() + bytes > longestAnswer) return 0;
    text.append(data, bytes);
    return bytes;
}

classroom::Reply perform(const classroom::Request& request) {
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    classroom::Reply reply;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) return reply;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    if (!request.token.empty())
        headers = curl_slist_append(headers, ("Authorization: Bearer " + request.token).c_str());
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headerList(headers, &curl_slist_free_all);
    std::string answer;
    curl_easy_setopt(curl.get(), CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &keepAnswer);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 20L);
    if (curl_easy_perform(curl.get()) != CURLE_OK) return reply;
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    reply.body = std::move(answer);
    return reply;
}

class CurlLink final : public classroom::ClassLink {
  public:
    void post(const classroom::Request& request,
              std::function<void(const classroom::Reply&)> done) override {
        pending_.push_back({std::async(std::launch::async, perform, request), std::move(done)});
    }

    void poll() override {
        // An answer's callback may post again, so the finished ones are taken out first.
        std::vector<Pending> finished;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
                finished.push_back(std::move(*it));
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (Pending& done : finished) done.done(done.reply.get());
    }

    bool waiting() const override { return !pending_.empty(); }

  private:
    struct Pending {
        std::future<classroom::Reply> reply;
        std::function<void(const classroom::Reply&)> done;
    };
    std::vector<Pending> pending_;
};

}  // namespace

std::unique_ptr<classroom::ClassLink> makeHttpLink() {
    return std::make_unique<CurlLink>();
}

}  // namespace net

#endif
