#pragma once

// An advertising service for tests: it records every call and raises its events only
// when the test tells it to.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertService.h"

class ScriptedAdvertService : public ads::AdvertService {
  public:
    struct Configuration {
        std::string applicationId;
        ads::AdvertOptions options;
        std::vector<std::string> zoneIds;
    };

    // Every call in order: "configure", "request <zone>", "show", "destroy".
    std::vector<std::string> calls;
    std::vector<Configuration> configurations;
    std::vector<ads::AdvertHandle> shown;
    std::vector<ads::AdvertHandle> destroyed;

    void configure(const std::string& applicationId, const ads::AdvertOptions& options,
                   const std::vector<std::string>& zoneIds) override {
        calls.push_back("configure");
        configurations.push_back({applicationId, options, zoneIds});
    }
    void requestInterstitial(const std::string& zoneId) override {
        calls.push_back("request " + zoneId);
    }
    void showInterstitial(const ads::AdvertHandle& advert) override {
        calls.push_back("show");
        shown.push_back(advert);
    }
    void destroyAdvert(const ads::AdvertHandle& advert) override {
        calls.push_back("destroy");
        destroyed.push_back(advert);
    }

    // Fills a request: a new advert for zoneId becomes available.
    ads::AdvertHandle fill(const std::string& zoneId) {
        auto advert = std::make_shared<ads::Advert>(zoneId);
        raise(onInterstitialAvailable, advert);
        return advert;
    }
    void expire(const ads::AdvertHandle& advert) { raise(onInterstitialExpiring, advert); }
    void fail(const std::string& zoneId) { raiseRequestFailed(zoneId); }
    void close(const ads::AdvertHandle& advert) { raise(onInterstitialClosed, advert); }

    int count(const std::string& call) const {
        int n = 0;
        for (const std::string& made : calls) n += made == call ? 1 : 0;
        return n;
    }
};
