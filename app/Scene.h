#pragma once

// The one scene of the app, built in code: the root with its UI scaler, TopMenu with
// the five screens, the controllers, and every reference of the app's classes wired.

namespace engine {
class Scene;
}

// Fills an empty scene; the caller loads it.
void buildScene(engine::Scene& scene);
