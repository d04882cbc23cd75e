// DemoScene: the viewer's demo content (a low-poly space bus on a road, a ringed planet,
// lights, fog, stars, exhaust particles, a label). Not game content.
#pragma once

namespace vx {
class Camera;
}

namespace viewer {

// Builds the scene in the active scene; answers its camera.
vx::Camera* BuildDemoScene();

}  // namespace viewer
