#pragma once

// The advertising service of the desktop build, which has no outside service: a local
// stand-in that fills requests with the app's own adverts. Nothing goes over the
// network and nothing is tracked.
//   [x] a request is filled after a delay on the app clock, unless noFill is set
//   [x] the first failingRequests requests fail after that delay instead, as on a start
//       without a network
//   [x] a filled advert expires after a while, unless it was shown or destroyed first,
//       and then raises the expiring event
//   [x] show puts a full-screen advert over every screen; it takes every pointer and
//       every key until the user closes it, by its close button or the back key
//   [x] adverts are single-use, as with a real service: one that was shown, expired or
//       destroyed is not shown again
//   [ ] other advert formats, rewards
// Its events come from the runtime's timers, on the main thread in the frame loop, or
// from the close, on the main thread too.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdvertService.h"
#include "ads/AdvertSettings.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

namespace ads {

struct LocalServiceSettings {
    float fillDelaySeconds = advertSettings::fillDelaySeconds;
    float expirySeconds = advertSettings::expirySeconds;
    // Leaves every request unanswered: a build without adverts (--no-ads).
    bool noFill = false;
    // How many of the next requests fail.
    int failingRequests = 0;
};

class LocalAdvertService : public AdvertService {
  public:
    explicit LocalAdvertService(LocalServiceSettings settingsLocal = {});
    ~LocalAdvertService() override;
    LocalAdvertService(const LocalAdvertService&) = delete;
    LocalAdvertService& operator=(const LocalAdvertService&) = delete;

    LocalServiceSettings settings;
    // The object the advert is shown over, as its last child: the scene's root screen
    // object, which fills the window. Set by the app before the first show.
    engine::Object* overlayParent = nullptr;

    void configure(const std::string& applicationId, const AdvertOptions& options,
                   const std::vector<std::string>& zoneIds) override;
    void requestInterstitial(const std::string& zoneId) override;
    void showInterstitial(const AdvertHandle& advert) override;
    void destroyAdvert(const AdvertHandle& advert) override;

    bool showing() const { return shown_ != nullptr; }

  private:
    class LocalAdvert;
    enum class CloseBy { Button, BackKey };

    void placeOverlay();
    void close(CloseBy by);
    bool filterInput(const engine::FrameInput& input);
    void releaseInput();

    long nextSerial_ = 1;
    std::shared_ptr<LocalAdvert> shown_;
    engine::Object* overlay_ = nullptr;
    engine::Object* overlayBuiltUnder_ = nullptr;
    bool filterInstalled_ = false;
    // Set by a close with the back key, until that key is released.
    bool holdingBack_ = false;
    // Lets the overlay's button know whether the service is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ads
