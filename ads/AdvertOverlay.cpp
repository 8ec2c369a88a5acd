#include "ads/AdvertOverlay.h"

#include <utility>

#include "engine/ShapedLayout.h"
#include "engine/Ui.h"

namespace ads {
namespace {

// The app's dark palette, repeated here because this layer sees only the engine.
constexpr engine::Color kBackdrop{0.008f, 0.024f, 0.090f, 0.90f};
constexpr engine::Color kCard{0.118f, 0.161f, 0.231f, 1};
constexpr engine::Color kCardEdge{0.200f, 0.255f, 0.333f, 1};
constexpr engine::Color kTitle{0.945f, 0.961f, 0.976f, 1};
constexpr engine::Color kText{0.796f, 0.835f, 0.882f, 1};
constexpr engine::Color kMuted{0.580f, 0.639f, 0.722f, 1};
constexpr engine::Color kAccent{0.220f, 0.741f, 0.973f, 1};
constexpr engine::Color kOnAccent{0.031f, 0.184f, 0.286f, 1};

engine::Label& addLabel(engine::Object& parent, const std::string& name, const engine::UiRect& rect,
                        const std::string& text, engine::FontFace face, float size,
                        engine::Color color, bool wrap = false) {
    engine::Object& object = parent.addChild(name);
    object.rect = rect;
    auto& label = object.add<engine::Label>();
    label.settings.face = face;
    label.settings.size = size;
    label.settings.wrap = wrap;
    label.color = color;
    label.setText(text);
    return label;
}

// Gives an object a rectangle for a tall window beside the one it has.
void tallRect(engine::Object& object, const engine::UiRect& tall) {
    object.add<engine::ShapedLayout>(object.rect, tall);
}

}  // namespace

AdvertCard ownWordsCard() {
    return {"Kendi kelimelerinle çalış",
            "Ana menüden «Kelimeleri Sen Belirle»yi seç, kendi kelimelerini ekle ve onlarla "
            "pratik yap."};
}

engine::Object& buildAdvertOverlay(engine::Object& parent, const AdvertCard& card,
                                   std::function<void()> onClose) {
    engine::Object& overlay = parent.addChild("advertOverlay");
    overlay.rect.stretch();
    // The backdrop is the hit target for every point of the window that the card leaves.
    overlay.add<engine::Image>().color = kBackdrop;
    // A screen of its own, the front-most, for the keys that move the keyboard focus.
    overlay.add<engine::Group>();

    engine::Object& panel = overlay.addChild("card");
    panel.rect.at({0.5f, 0.5f}, {1100, 560});
    // An upright phone is 1080 units across: the card keeps a margin and grows downwards.
    tallRect(panel, engine::UiRect{}.at({0.5f, 0.5f}, {1010, 640}));
    auto& panelImage = panel.add<engine::Image>();
    panelImage.color = kCard;
    panelImage.radius = 24;
    panelImage.outline = 2;
    panelImage.outlineColor = kCardEdge;

    engine::Object& badge = panel.addChild("badge");
    badge.rect.at({0, 1}, {150, 52}, {48, -40}, {0, 1});
    auto& badgeImage = badge.add<engine::Image>();
    badgeImage.color = kCardEdge;
    badgeImage.radius = 12;
    addLabel(badge, "label", engine::UiRect{}.stretch(), "Reklam", engine::FontFace::SansBold, 26,
             kMuted);

    auto& title =
        addLabel(panel, "title", engine::UiRect{}.at({0.5f, 1}, {1000, 80}, {0, -120}, {0.5f, 1}),
                 card.title, engine::FontFace::SansBold, 54, kTitle);
    tallRect(title.object(), engine::UiRect{}.at({0.5f, 1}, {920, 80}, {0, -120}, {0.5f, 1}));
    auto& text =
        addLabel(panel, "text", engine::UiRect{}.at({0.5f, 1}, {960, 160}, {0, -215}, {0.5f, 1}),
                 card.text, engine::FontFace::Sans, 34, kText, true);
    tallRect(text.object(), engine::UiRect{}.at({0.5f, 1}, {900, 240}, {0, -215}, {0.5f, 1}));

    engine::Object& close = panel.addChild("advertCloseButton");
    close.rect.at({0.5f, 0}, {320, 84}, {0, 48}, {0.5f, 0});
    auto& closeImage = close.add<engine::Image>();
    closeImage.color = kAccent;
    closeImage.radius = 18;
    close.add<engine::Button>().onClick = std::move(onClose);
    addLabel(close, "label", engine::UiRect{}.stretch(), "Kapat", engine::FontFace::SansBold, 36,
             kOnAccent);
    return overlay;
}

}  // namespace ads
