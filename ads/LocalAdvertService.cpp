#include "ads/LocalAdvertService.h"

#include <utility>

#include "ads/AdvertOverlay.h"
#include "engine/Scene.h"

namespace ads {

class LocalAdvertService::LocalAdvert : public Advert {
  public:
    LocalAdvert(const LocalAdvertService& serviceLocal, std::string zoneIdLocal, long serialLocal)
        : Advert(std::move(zoneIdLocal)), service(&serviceLocal), serial(serialLocal) {}
    const LocalAdvertService* service;
    long serial;
    // Filled, and not yet shown, expired or destroyed.
    bool showable = false;

    std::string timerName(const char* what) const { return what + std::to_string(serial); }
};

namespace {
const std::string kReleaseInputTimer = "releaseInput";
}

LocalAdvertService::LocalAdvertService(LocalServiceSettings settingsLocal)
    : settings(settingsLocal) {}

LocalAdvertService::~LocalAdvertService() {
    if (!engine::Runtime::hasCurrent()) return;
    engine::Runtime& rt = engine::runtime();
    rt.timers.cancelAll(this);
    if (filterInstalled_) rt.inputFilter = nullptr;
}

void LocalAdvertService::configure(const std::string&, const AdvertOptions&,
                                   const std::vector<std::string>&) {
    // The stand-in has no account to set up and asks nothing of the user, so the
    // identifiers and the privacy options change nothing here.
}

void LocalAdvertService::requestInterstitial(const std::string& zoneId) {
    if (settings.noFill || zoneId.empty()) return;
    auto advert = std::make_shared<LocalAdvert>(*this, zoneId, nextSerial_++);
    engine::Runtime& rt = engine::runtime();
    const std::string fill = advert->timerName("fill");
    if (settings.failingRequests > 0) {
        --settings.failingRequests;
        rt.startTimer(this, fill, settings.fillDelaySeconds, settings.fillDelaySeconds,
                      [this, fill, zoneId] {
                          engine::runtime().cancelTimer(this, fill);
                          raiseRequestFailed(zoneId);
                      });
        return;
    }
    rt.startTimer(this, fill, settings.fillDelaySeconds, settings.fillDelaySeconds,
                  [this, advert, fill] {
                      engine::Runtime& clock = engine::runtime();
                      clock.cancelTimer(this, fill);
                      advert->showable = true;
                      const std::string expire = advert->timerName("expire");
                      clock.startTimer(this, expire, settings.expirySeconds, settings.expirySeconds,
                                       [this, advert, expire] {
                                           engine::runtime().cancelTimer(this, expire);
                                           advert->showable = false;
                                           raise(onInterstitialExpiring, advert);
                                       });
                      raise(onInterstitialAvailable, advert);
                  });
}

void LocalAdvertService::showInterstitial(const AdvertHandle& advert) {
    auto local = std::dynamic_pointer_cast<LocalAdvert>(advert);
    if (local == nullptr || local->service != this || !local->showable) return;
    if (shown_ != nullptr || overlayParent == nullptr) return;
    local->showable = false;
    shown_ = local;
    holdingBack_ = false;
    placeOverlay();

    engine::Runtime& rt = engine::runtime();
    // A shown advert is used up and never expires; its close asks for the next one.
    rt.cancelTimer(this, local->timerName("expire"));
    rt.cancelTimer(this, kReleaseInputTimer);
    rt.inputFilter = [this](const engine::FrameInput& input) { return filterInput(input); };
    filterInstalled_ = true;
}

void LocalAdvertService::destroyAdvert(const AdvertHandle& advert) {
    auto local = std::dynamic_pointer_cast<LocalAdvert>(advert);
    if (local == nullptr || local->service != this) return;
    local->showable = false;
    engine::runtime().cancelTimer(this, local->timerName("expire"));
}

void LocalAdvertService::placeOverlay() {
    // The advert must sit above every screen, so it is the parent's last child; when
    // something was added after it, it is built again at the end.
    // An overlay built under another parent belongs to a scene that may be gone.
    if (overlayBuiltUnder_ != overlayParent) overlay_ = nullptr;
    if (overlay_ != nullptr) {
        const std::vector<engine::Object*> siblings = overlayParent->children();
        if (siblings.empty() || siblings.back() != overlay_) {
            if (engine::Scene* scene = overlay_->scene()) scene->destroy(*overlay_);
            overlay_ = nullptr;
        }
    }
    if (overlay_ == nullptr) {
        std::weak_ptr<bool> alive = alive_;
        overlay_ = &buildAdvertOverlay(*overlayParent, ownWordsCard(), [this, alive] {
            if (!alive.expired()) close(CloseBy::Button);
        });
        overlayBuiltUnder_ = overlayParent;
    }
    overlay_->setActive(true);
}

void LocalAdvertService::close(CloseBy by) {
    if (shown_ == nullptr) return;
    std::shared_ptr<LocalAdvert> closed = std::move(shown_);
    shown_ = nullptr;
    overlay_->setActive(false);
    // The keyboard's focus ring was on the advert. The screen that comes back from behind
    // it shows none until the next focus key, so that a second Enter does not press a
    // control that the user has not seen take the focus (the typing screen's close).
    if (engine::Scene* scene = overlay_->scene()) scene->showFocus(false);
    if (by == CloseBy::BackKey) {
        // The press that closed the advert must not reach the screen under it as well,
        // so the keys stay taken until it is released.
        holdingBack_ = true;
    } else {
        releaseInput();
    }
    raise(onInterstitialClosed, closed);
}

bool LocalAdvertService::filterInput(const engine::FrameInput& input) {
    if (shown_ != nullptr) {
        if (input.backHeld) close(CloseBy::BackKey);
        return true;
    }
    if (holdingBack_ && input.backHeld) return true;
    holdingBack_ = false;
    // NOTE: the filter cannot drop itself while it runs; a timer of this frame does.
    engine::runtime().startTimer(this, kReleaseInputTimer, 0, 1, [this] {
        engine::runtime().cancelTimer(this, kReleaseInputTimer);
        if (shown_ == nullptr && !holdingBack_) releaseInput();
    });
    return false;
}

void LocalAdvertService::releaseInput() {
    if (!filterInstalled_) return;
    filterInstalled_ = false;
    engine::runtime().inputFilter = nullptr;
}

}  // namespace ads
