#pragma once

// A small scene for trying the backend before the app's own scene exists: a title in
// Turkish letters, a button and an input field that takes the physical keyboard's text.

namespace engine {
class Scene;
}

void buildDemoScene(engine::Scene& scene);
