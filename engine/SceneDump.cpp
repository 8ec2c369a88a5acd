/*
 * Turns a scene's live objects into JSON text and puts text on disk by replacing a file whole.
 * Both serializers share one walk, which arranges the scene first and then reads each object and
 * its components. Only the full dump adds frame, time and window size, so the objects-only text
 * can stay equal from frame to frame while nothing in the scene changes.
 */
#include "engine/SceneDump.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Scene.h"
#include "engine/Ui.h"

namespace engine {
namespace {

nlohmann::json objectsArray(const Scene& scene) {
    nlohmann::json objects = nlohmann::json::array();
    // Must come before the walk: grids and scroll views are otherwise arranged by drawing or hit
    // tests, so the rectangles read below could be out of date.
    scene.arrange();
    scene.forEachObject([&](Object& object, int depth) {
        if (depth == 0) return;  // the root is the window itself
        const Rect box = scene.windowRect(object);
        // The path loses its first segment, so "A/B/C" becomes "B/C"; without a slash, npos + 1
        // wraps to 0 and the path stays whole. Opacity keeps three decimals: 0.12345 gives 0.123.
        nlohmann::json entry = {
            {"path", object.path().substr(object.path().find('/') + 1)},
            {"name", object.name()},
            {"active", object.activeSelf()},
            {"visible", object.activeInScene()},
            {"rect", {std::round(box.x), std::round(box.y), std::round(box.w), std::round(box.h)}},
            {"opacity", std::round(Scene::effectiveOpacity(object) * 1000) / 1000},
        };
        if (auto* label = object.get<Label>()) {
            entry["text"] = label->text();
            // The size the letters are drawn at, after any shrinking to fit; 0 for a text
            // that gives way because it does not fit.
            const TextLayout layout = label->layout();
            // An empty text has no glyphs either, yet it keeps its size here, since nothing gave
            // way.
            const bool drawn = !layout.glyphs.empty() || label->text().empty();
            entry["fontSize"] = drawn ? std::round(layout.size * scene.scale() * 10) / 10 : 0.0f;
        }
        // Comes after the label, so on an object with both, the field's text replaces the label's.
        if (auto* input = object.get<InputField>()) entry["text"] = input->text();
        if (auto* image = object.get<Image>()) {
            const Color c = image->color;
            entry["tint"] = {c.r, c.g, c.b, c.a};
        }
        if (auto* button = object.get<Button>()) {
            entry["interactable"] = button->interactable;
            // Held down by a pointer now, and drawn so.
            entry["pressed"] = button->pressed();
        }
        if (&object == scene.focus() && scene.focusShown()) entry["focused"] = true;
        // Added last: a component's field named like a key above overwrites it.
        for (const auto& [name, value] : object.dumpFields()) entry[name] = value;
        objects.push_back(std::move(entry));
    });
    return objects;
}

}  // namespace

// Texts are kept valid UTF-8 by the labels; replacing is a last line of defence.
constexpr auto kReplace = nlohmann::json::error_handler_t::replace;

std::string sceneObjectsJson(const Scene& scene) {
    return objectsArray(scene).dump(-1, ' ', false, kReplace);
}

std::string sceneDumpJson(const Scene& scene, long frame, float time) {
    const nlohmann::json dump = {
        {"frame", frame},
        {"time", time},
        {"window", {{"w", scene.windowSize().x}, {"h", scene.windowSize().y}}},
        {"objects", objectsArray(scene)},
    };
    return dump.dump(1, ' ', false, kReplace);
}

bool writeFileAtomically(const std::string& path, const std::string& text) {
    // Kept in the target's directory, because a rename cannot cross file systems; the process id
    // keeps two processes from writing the same temporary.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes the buffer, so a full disk may show only now. It runs after a short write
    // too, which releases the handle.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::remove(temporary.c_str());
    return !error;
}

}  // namespace engine
