// vexaloria: the game binary. Parses the command line, opens the platform (a window, or none
// with --headless), registers the game and runs it — interactively or driven by a script.
#include <CLI/CLI.hpp>
#include <csignal>
#include <fstream>
#include <iostream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/App.h"
#include "engine/platform/AutomationConsole.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/storage/Folders.h"
#include "game/app/GameSetup.h"

namespace {

vx::App* gRunningApp = nullptr;
extern "C" void OnSignal(int) {
  if (gRunningApp) gRunningApp->RequestQuit();
}

struct CommandLine {
  bool headless = false;
  std::string dataDir, configDir, scene, script;
  long long seed = -1;
  int width = 1280, height = 720;
  bool fullscreen = false;
};

}  // namespace

int main(int argc, char** argv) {
  CommandLine cl;
  CLI::App cli{"Vexaloria Skyhopps - run an interplanetary bus company.", "vexaloria"};
  cli.add_flag("--headless", cl.headless, "Run without window and sound card (tests, scripts)");
  cli.add_option("--data-dir", cl.dataDir, "Folder of the save file and the log (default: XDG data folder)");
  cli.add_option("--config-dir", cl.configDir, "Folder of the settings file (default: XDG config folder)");
  cli.add_option("--seed", cl.seed, "Seed of the game's random numbers (default: from the clock)");
  cli.add_option("--scene", cl.scene, "Scene to start in (default: the intro)");
  cli.add_option("--script", cl.script, "Automation script to run, one command per line ('-': standard input)");
  cli.add_option("--width", cl.width, "Window width in pixels")->check(CLI::Range(320, 7680));
  cli.add_option("--height", cl.height, "Window height in pixels")->check(CLI::Range(240, 4320));
  cli.add_flag("--fullscreen", cl.fullscreen, "Start in fullscreen (F11 toggles)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "vexaloria: " << e.what() << "\nRun 'vexaloria --help' for the options.\n";
    return 2;
  }

  if (!cl.dataDir.empty()) vx::Folders::SetDataFolder(cl.dataDir);
  if (!cl.configDir.empty()) vx::Folders::SetConfigFolder(cl.configDir);
  vx::Log::OpenFile(vx::Folders::DataFolder() / "vexaloria.log");
  vx::Random::InitState(cl.seed >= 0
                            ? static_cast<uint64_t>(cl.seed)
                            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));

  vx::AppConfig config;
  config.headless = cl.headless;
  config.width = cl.width;
  config.height = cl.height;
  config.fullscreen = cl.fullscreen;
  if (!cl.headless) {
    std::cerr << "vexaloria: this build has no window yet; run with --headless\n";
    return 1;
  }
  vx::App app(std::make_unique<vx::HeadlessBackend>(), config);
  std::string error;
  if (!app.Init(&error)) {
    std::cerr << "vexaloria: " << error << "\n";
    return 1;
  }
  gRunningApp = &app;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  game::RegisterGame();
  std::string first = cl.scene.empty() ? game::DefaultFirstScene() : cl.scene;
  vx::SceneManager::LoadScene(first);

  int rc = 0;
  if (!cl.script.empty()) {
    vx::AutomationConsole console(app);
    app.Step();  // the first frame builds the first scene
    if (cl.script == "-") {
      console.Run(std::cin, std::cout);
    } else {
      std::ifstream file(cl.script);
      if (!file) {
        std::cerr << "vexaloria: cannot open script '" << cl.script << "'\n";
        rc = 2;
      } else {
        console.Run(file, std::cout);
      }
    }
  } else {
    rc = app.Run();
  }
  gRunningApp = nullptr;
  return rc;
}
