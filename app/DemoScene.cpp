/*
 * Builds a small scene under the scene's root and lets two kinds of input drive it. Typed text
 * reaches the input field through a component that edits it once per frame, while clicks on the
 * button run a closure that updates the caption and fades the title. Both paths work on components
 * of the same scene, so nothing is kept outside it.
 */
#include "app/DemoScene.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Ui.h"
#include "engine/Utf8.h"

namespace {

// Applies the frame's typed units to an input field: text is appended, Backspace removes
// the last unit, Enter clears the field; the back key quits.
class demoTyping : public engine::Component {
public:
    void onFrame() override {
        engine::Runtime& rt = engine::runtime();
        if (rt.input.backHeld) rt.quit();
        auto* field = object().get<engine::InputField>();
        // A frame without typing leaves the field untouched.
        if (field == nullptr || rt.input.typed.empty()) return;
        std::string text = field->text();
        // Units are applied in the order typed, on a copy of the text that is written back once.
        // With "x" in the field, the input a, b, Backspace, Enter, c goes through "xa", "xab",
        // "xa" and "" to end as "c".
        for (const std::string& unit : engine::utf8::units(rt.input.typed)) {
            if (unit == "\b") {
                // A letter such as ş takes two bytes in UTF-8, so removing a single byte would
                // leave a broken character behind.
                text = engine::utf8::dropLastUnit(text);
            } else if (unit == "\r") {
                text.clear();
            } else {
                text += unit;
            }
        }
        field->setText(text);
    }
};

// Adds a child that fills its parent and carries a label. The label is returned so that the caller
// can still change its face, alignment or, through its object, the rectangle.
engine::Label& addLabel(engine::Object& parent, const std::string& name, const std::string& text,
                        float size, engine::Color color) {
    engine::Object& object = parent.addChild(name);
    object.rect.stretch();
    auto& label = object.add<engine::Label>();
    label.settings.size = size;
    label.color = color;
    label.setText(text);
    return label;
}

}  // namespace

void buildDemoScene(engine::Scene& scene) {
    engine::Object& root = scene.root();
    root.add<engine::UiScaler>();

    engine::Object& background = root.addChild("background");
    background.rect.stretch();
    background.add<engine::Image>().color = {0.09f, 0.11f, 0.16f, 1};

    engine::Object& title = root.addChild("title");
    // An anchor height of 1 is the top edge and offsets count upwards, so the negative offset
    // moves the title down into the window. The button is anchored at 0 with a positive offset for
    // the same reason.
    title.rect.at({0.5f, 1}, {1200, 140}, {0, -60});
    // The click handler fades this group rather than the label's own colour.
    auto& titleGroup = title.add<engine::Group>();
    auto& titleLabel = title.add<engine::Label>();
    titleLabel.settings.size = 96;
    titleLabel.settings.face = engine::FontFace::SansBold;
    titleLabel.setText("ÇĞİÖŞÜ çğıöşü");

    engine::Object& subtitle = root.addChild("subtitle");
    subtitle.rect.at({0.5f, 1}, {1200, 50}, {0, -210});
    auto& subtitleLabel = subtitle.add<engine::Label>();
    subtitleLabel.settings.size = 30;
    subtitleLabel.color = {0.75f, 0.8f, 0.9f, 1};
    subtitleLabel.setText("Klavyeden yazın: metin kutuya gelir (Enter siler, Esc çıkar).");

    engine::Object& input = root.addChild("input");
    input.rect.at({0.5f, 0.5f}, {800, 90}, {0, -20});
    auto& inputImage = input.add<engine::Image>();
    inputImage.color = {0.96f, 0.96f, 0.98f, 1};
    inputImage.radius = 14;
    inputImage.outline = 3;
    inputImage.outlineColor = {0.35f, 0.55f, 0.95f, 1};
    auto& field = input.add<engine::InputField>();
    // The component looks for the input field on its own object, so both must be added to the same
    // one.
    input.add<demoTyping>();
    engine::Label& inputText = addLabel(input, "text", "", 44, {0.1f, 0.1f, 0.12f, 1});
    inputText.object().rect.stretch(24, 0, 24, 0);
    inputText.settings.hAlign = engine::HAlign::Left;
    inputText.settings.face = engine::FontFace::Mono;
    engine::Label& placeholder = addLabel(input, "placeholder", "Buraya yazın…", 40, {0.55f, 0.55f, 0.6f, 1});
    // The same insets and alignment as the typed text make the hint start where the text will.
    placeholder.object().rect.stretch(24, 0, 24, 0);
    placeholder.settings.hAlign = engine::HAlign::Left;
    field.setText("");

    engine::Object& button = root.addChild("button");
    button.rect.at({0.5f, 0}, {360, 100}, {0, 140});
    auto& buttonImage = button.add<engine::Image>();
    buttonImage.color = {0.2f, 0.62f, 0.35f, 1};
    buttonImage.radius = 24;
    auto& buttonAction = button.add<engine::Button>();
    engine::Label& caption = addLabel(button, "caption", "Başla", 48, {1, 1, 1, 1});
    caption.settings.face = engine::FontFace::SansBold;
    // A click counts on the caption and dims the title and brings it back, with fades.
    buttonAction.onClick = [&caption, &titleGroup, clicks = 0]() mutable {
        ++clicks;
        caption.setText("Tıklandı: " + std::to_string(clicks));
        // The way back starts from the callback of the first fade, so the title reaches 0.2 before
        // it returns to 1.
        engine::runtime().fade(titleGroup, 0.2f, 0.3f, 0, [&titleGroup] {
            engine::runtime().fade(titleGroup, 1, 0.3f, 0.2f);
        });
    };
}
