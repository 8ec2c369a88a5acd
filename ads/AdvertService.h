#pragma once

// The seam between the app and an advertising service. The app's classes see only this
// interface: the desktop build puts the local stand-in behind it, an Android build would
// put an adapter over the real service's SDK. Every operation is called on the main
// thread, and every event must be raised on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ads {

// An advert as the service hands it over. The app keeps it and passes it back; the one
// thing it reads is the zone it was requested for. Services derive from it to carry
// their own state.
class Advert {
  public:
    explicit Advert(std::string zoneId) : zoneId_(std::move(zoneId)) {}
    virtual ~Advert() = default;
    const std::string& zoneId() const { return zoneId_; }

  private:
    std::string zoneId_;
};

// A held advert, or none. Shared, so that an advert the service has let go of can never
// leave the app holding a dangling reference.
using AdvertHandle = std::shared_ptr<Advert>;

enum class PrivacyFramework { GDPR, CCPA, COPPA };

// One privacy setting, as the app makes it: whether the framework applies to the user
// and, when set, the consent string given under it.
struct PrivacyOption {
    PrivacyFramework framework;
    bool required = false;
    std::optional<std::string> consentString;
    bool operator==(const PrivacyOption&) const = default;
};

// The options passed at configuration, in the order the app set them. Anything not
// listed stays at the service's default.
struct AdvertOptions {
    std::vector<PrivacyOption> privacy;
};

class AdvertService {
  public:
    virtual ~AdvertService() = default;

    using AdvertEvent = std::function<void(const AdvertHandle&)>;
    // A request was filled: once per filled request.
    AdvertEvent onInterstitialAvailable;
    // A request could not be filled (no network, no advert to give): once per failed
    // request, with the zone it was made for.
    std::function<void(const std::string& zoneId)> onInterstitialRequestFailed;
    // An advert that was made available is about to expire.
    AdvertEvent onInterstitialExpiring;
    // The user closed a shown advert.
    AdvertEvent onInterstitialClosed;

    // Called once, before any other operation.
    virtual void configure(const std::string& applicationId, const AdvertOptions& options,
                           const std::vector<std::string>& zoneIds) = 0;
    // Returns at once; the answer comes later as onInterstitialAvailable or
    // onInterstitialRequestFailed.
    virtual void requestInterstitial(const std::string& zoneId) = 0;
    // Shows the advert over the app and returns at once, without waiting for the close.
    virtual void showInterstitial(const AdvertHandle& advert) = 0;
    // Releases the advert.
    virtual void destroyAdvert(const AdvertHandle& advert) = 0;

  protected:
    // A handler may change the subscriptions, so each is copied before it runs.
    static void raise(const AdvertEvent& event, const AdvertHandle& advert) {
        if (!event || !advert) return;
        AdvertEvent handler = event;
        handler(advert);
    }
    void raiseRequestFailed(const std::string& zoneId) const {
        if (!onInterstitialRequestFailed) return;
        auto handler = onInterstitialRequestFailed;
        handler(zoneId);
    }
};

}  // namespace ads
