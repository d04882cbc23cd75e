// The console commands that read where things are in the running scene, for scripts that play
// (a bot steering around obstacles): `tagged TAG` lists the objects with a tag, each with its
// position, its collider's box and its body's velocity; `position PATH` answers one object's.
#pragma once

namespace vx {

// Adds the commands to every automation console. Safe to call more than once.
void RegisterSceneConsoleCommands();

}  // namespace vx
