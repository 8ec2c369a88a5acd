#pragma once

// The full-screen advert that the local stand-in service shows: a dim backdrop that
// takes every pointer, and a calm card about one of the app's own features with a
// "Reklam" badge and a close button.

#include <functional>
#include <string>

#include "engine/Object.h"

namespace ads {

struct AdvertCard {
    std::string title;
    std::string text;
};

// The app's own advert: it points to the lists of the user's own words.
AdvertCard ownWordsCard();

// Builds the overlay "advertOverlay" as the last child of parent, which should fill the
// window; its button "advertCloseButton" calls onClose.
engine::Object& buildAdvertOverlay(engine::Object& parent, const AdvertCard& card,
                                   std::function<void()> onClose);

}  // namespace ads
