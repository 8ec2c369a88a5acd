// Window shapes: one scene re-anchored for wide and tall windows.

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ShapedLayout.h"
#include "engine/Ui.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

struct ShapedScene : ::testing::Test {
    headless::HeadlessPlatform platform;
    Scene& scene = platform.scene();

    ShapedScene() {
        auto& scaler = scene.root().add<UiScaler>();
        scaler.designResolution = {1920, 1080};
        scaler.tallDesignResolution = {1080, 1920};
    }

    static ShapedLayout& shaped(Object& object, UiRect wide, UiRect tall) {
        auto& layout = object.add<ShapedLayout>();
        layout.rects = {wide, tall};
        object.rect = wide;
        return layout;
    }
};

TEST_F(ShapedScene, TheShapeOfTheWindowChoosesEachObjectsLayoutLive) {
    Object& panel = scene.root().addChild("panel");
    shaped(panel, UiRect().at({0.5f, 0}, {1800, 600}), UiRect().at({0.5f, 0}, {1080, 700}));
    Object& hidden = panel.addChild("hidden");
    hidden.setActive(false);
    auto& label = hidden.add<Label>();
    label.settings.size = 30;
    auto& caption = shaped(hidden, UiRect().at({0, 1}, {200, 60}), UiRect().at({0, 1}, {300, 90}));
    caption.texts = {ShapedText{30, 14, false}, ShapedText{52, 48, true}};
    // The app's classes place this one; only its size follows the shape.
    Object& text = scene.root().addChild("text");
    shaped(text, UiRect().at({0.5f, 0.5f}, {1760, 104}), UiRect().at({0.5f, 1}, {1000, 104})).part =
        ShapedPart::AllButPosition;
    text.rect.anchoredPosition = {0, 310, 0};
    scene.load();

    for (const Vec2 window : {Vec2{412, 915}, Vec2{915, 412}, Vec2{360, 640}, Vec2{1280, 720}}) {
        scene.setWindowSize(window);
        const bool tall = window.y > window.x;
        EXPECT_EQ(scene.shape(), tall ? WindowShape::Tall : WindowShape::Wide);
        // The tall design keeps 1080 units across an upright phone.
        if (tall) {
            EXPECT_NEAR(scene.canvasSize().x, 1080, 0.5f);
        }
        EXPECT_EQ(panel.rect.sizeDelta, (tall ? Vec2{1080, 700} : Vec2{1800, 600}));
        // Objects that are switched off are laid out too, for when they are shown.
        EXPECT_EQ(hidden.rect.sizeDelta, (tall ? Vec2{300, 90} : Vec2{200, 60}));
        EXPECT_EQ(label.settings.size, tall ? 52 : 30);
        EXPECT_EQ(label.settings.minSize, tall ? 48 : 14);
        EXPECT_EQ(label.settings.wrap, tall);
        EXPECT_EQ(text.rect.sizeDelta.x, tall ? 1000 : 1760);
        EXPECT_EQ(text.rect.anchoredPosition, (Vec3{0, 310, 0}));
    }
}

TEST_F(ShapedScene, AnObjectMovedToAnotherParentKeepsThePlaceItsShapeGivesIt) {
    // A holder that the app moves between two screens keeping its place on screen, and
    // the second screen's area that lies where the holder lies on the first.
    const UiRect wide = UiRect().at({0.5f, 0}, {1800, 690}, {0, 24});
    const UiRect tall = UiRect().at({0.5f, 0}, {1080, 720}, {0, 0});
    Object& first = scene.root().addChild("first");
    first.rect.stretch();
    Object& second = scene.root().addChild("second");
    second.rect.stretch();
    Object& area = second.addChild("area");
    shaped(area, wide, tall);
    Object& holder = first.addChild("holder");
    shaped(holder, wide, tall);
    scene.load();

    holder.setParent(area, true);
    scene.setWindowSize({412, 915});
    EXPECT_EQ(holder.parent(), &area);
    const Rect there = holder.canvasRect();
    EXPECT_EQ(there, area.canvasRect());
    holder.setParent(first, true);
    EXPECT_EQ(holder.canvasRect(), there);
    EXPECT_EQ(holder.rect.sizeDelta, tall.sizeDelta);

    // A copy made in the tall shape is laid out for it, and for its own parent.
    Object& copy = scene.instantiate(holder, second);
    EXPECT_EQ(copy.rect.sizeDelta, tall.sizeDelta);
    scene.setWindowSize({1280, 720});
    EXPECT_EQ(copy.rect.anchoredPosition, (Vec3{0, 24, 0}));
    EXPECT_EQ(holder.rect.sizeDelta, wide.sizeDelta);
}

}  // namespace
